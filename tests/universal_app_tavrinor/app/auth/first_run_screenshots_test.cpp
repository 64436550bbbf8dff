/*
 * Screenshot tests of the sign-in and first-run screens on a started application harness. The
 * fixture starts the app and waits until it runs. It then shows screens by going to their
 * locations and waiting until the named item is visible, and saves a picture. Store state is set
 * by awaiting the store's own checks. Two standalone tests start the harness with their own
 * data-layer step. One holds start-up behind a gate to picture the splash's first frame. The other
 * swaps in a directory whose documents open with a heading.
 */
#include <gtest/gtest.h>

#include <QCoroSignal>

#include "data/data_injection.h"
#include "domain/repositories/directory_repository.h"
#include "support/test_gate.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/auth/auth_store.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/router.h"
#include "universal_app_tavrinor/support/app_harness.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// The application started with nobody signed in; screens are shown by going
// to their locations, their states set through their stores.
class FirstRunScreenshots : public ::testing::Test {
protected:
    // A failed assert returns from SetUp and leaves navigation null; gtest then skips the test
    // body.
    void SetUp() override {
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
        navigation = app.locator.get<NavigationService>();
    }

    // Waits with waitUntil's default of 5 s times the time stretch. The item must be both found
    // and visible. On failure, objectName is added to the message to name the screen that never
    // showed.
    void show(const QString &location, const QString &objectName) {
        navigation->go(location);
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem *item = app.findItem(objectName);
            return item && item->isVisible();
        })) << objectName.toStdString();
    }
    // Like show, but goes through push and carries `extra` to the pushed page.
    void push(const QString &location, const QVariant &extra, const QString &objectName) {
        navigation->push(location, extra);
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem *item = app.findItem(objectName);
            return item && item->isVisible();
        })) << objectName.toStdString();
    }
    // Found through the authFlow item's store property. Null when that item is absent or its
    // property holds no AuthStore.
    AuthStore *authStore() {
        QQuickItem *flow = app.findItem(QStringLiteral("authFlow"));
        return flow ? qobject_cast<AuthStore *>(flow->property("store").value<QObject *>()) : nullptr;
    }
    // Images and fonts settle a moment after the frame.
    void save(const QString &name) { apptest::savePicture(app.window, name, {.settleMs = 150}); }
    // Runs an event loop until the locale change finishes, so the next picture is taken in the new
    // language.
    void setLanguage(LocaleEnum language) {
        test::await(app.locator.get<LocaleService>()->changeLocalization(language));
    }

    apptest::AppHarness app;
    std::shared_ptr<NavigationService> navigation;
};

// The window's first frame, drawn while the start-up sequence still runs
// (held here before the data layer registers): the splash's own background
// and logo, no white stand-in.
TEST(FirstFrameScreenshot, TheFirstFrameIsTheSplashsLook) {
    // Built without the fixture, since this test needs start options of its own.
    apptest::AppHarness app;
    test::Gate gate;
    AppRoot::Options options;
    // The data layer is registered only after the gate opens. Until then, start-up stays in
    // Starting while the first frame is drawn.
    options.registerDataLayer = [&gate](ServiceLocator &locator) -> QCoro::Task<void> {
        co_await qCoro(&gate, &test::Gate::opened);
        auto registering = DataInjection::configureInjection(locator);
        co_await std::move(registering);
    };
    ASSERT_TRUE(app.start(options));
    ASSERT_TRUE(app.waitForFrame());
    // Confirms the frame came before start-up ended, which the picture depends on.
    ASSERT_EQ(app.startup()->status(), AppStartup::Status::Starting);
    QQuickItem *look = app.findItem(QStringLiteral("splashLook"));
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->isVisible());
    ASSERT_NE(app.findItem(QStringLiteral("logoImage")), nullptr);
    // settleMs 0 keeps the picture the first frame as drawn, not a later one.
    const QImage frame = apptest::savePicture(app.window, QStringLiteral("first_frame"), {.settleMs = 0});
    ASSERT_FALSE(frame.isNull());
    // The page colour and the background picture, never white.
    const qreal dpr = frame.devicePixelRatio();
    // Sampled 10 logical pixels in from the top-left corner, scaled to device pixels. At a ratio
    // of 2, the pixel read is (20, 20).
    EXPECT_NE(frame.pixelColor(int(10 * dpr), int(10 * dpr)).rgb(), QColor(Qt::white).rgb());
    // Opening the gate lets the data layer register and start-up finish, so the test ends with a
    // running app.
    gate.open();
    ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
}

TEST_F(FirstRunScreenshots, SplashTermsAndNotifications) {
    // The run starts on the splash.
    ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("splashScreen")) != nullptr; }));
    save(QStringLiteral("splash"));
    show(QStringLiteral("/privacy_policy"), QStringLiteral("privacyPolicyScreen"));
    save(QStringLiteral("terms_en"));
    setLanguage(LocaleEnum::ru);
    save(QStringLiteral("terms_ru"));
    // English again before the last picture, so the notification step is shown in English.
    setLanguage(LocaleEnum::en);
    show(QStringLiteral("/notificationPermission"), QStringLiteral("notificationPermissionScreen"));
    save(QStringLiteral("notification_step"));
}

TEST_F(FirstRunScreenshots, SignInViews) {
    show(QStringLiteral("/login"), QStringLiteral("loginView"));
    AuthStore *store = authStore();
    ASSERT_NE(store, nullptr);
    // Runs the login check with nothing entered, giving the errors the next picture shows.
    test::await(store->verificationLoginParameters());
    save(QStringLiteral("login_both_errors"));

    store->changeAuthFlow(VariationAuthFlowScreen::registration);  // no navigation service of its own here
    show(QStringLiteral("/registration"), QStringLiteral("registrationView"));
    store->emailController()->setText(QStringLiteral("user@example.com"));
    // Runs the registration check with only the e-mail filled, so the picture shows what that
    // check reports.
    test::await(store->verificationRegistrationParameters(AppLocalizations::english()));
    save(QStringLiteral("registration_consent_error"));

    store->changeAuthFlow(VariationAuthFlowScreen::enterCode);
    show(QStringLiteral("/enter_code"), QStringLiteral("enterCodeView"));
    save(QStringLiteral("code_entry"));
}

TEST_F(FirstRunScreenshots, GuestLogin) {
    // Guest mode is entered before navigating, so the login view shows the back bar checked below.
    test::await(app.locator.get<SessionService>()->enterGuestMode());
    show(QStringLiteral("/login"), QStringLiteral("loginView"));
    ASSERT_NE(app.findItem(QStringLiteral("authBackBar")), nullptr);
    save(QStringLiteral("guest_login"));
}

TEST_F(FirstRunScreenshots, DocumentViewer) {
    show(QStringLiteral("/login"), QStringLiteral("loginView"));
    push(QStringLiteral("/information"),
         QVariantMap{{QStringLiteral("title"), QStringLiteral("About this service")},
                     {QStringLiteral("description"),
                      QStringLiteral("A description without a document: plain text, aligned to the start.")}},
         QStringLiteral("documentsScreen"));
    save(QStringLiteral("document_viewer"));
}

// The directory of a run whose two documents are a heading over a
// paragraph, as the backend's are.
class HeadedDocuments : public DirectoryRepository {
public:
    // No countries; only the documents matter here.
    QCoro::Task<Result<QList<CountryModel>>> fetchCountries() override { co_return QList<CountryModel>{}; }
    // Every key and language gets the same heading-and-paragraph document.
    QCoro::Task<Result<ContentModel>> fetchContent(QString, QString) override {
        co_return ContentModel{
            QStringLiteral("<h1>Privacy policy</h1><p>What we keep about you, and for how long: "
                           "the e-mail address you signed up with and your orders.</p>")};
    }
};

// A document's own heading at the top of the viewer, whole.
TEST(DocumentScreenshot, ADocumentsHeadingIsWhole) {
    apptest::AppHarness app;
    AppRoot::Options options;
    // The real data layer is registered first and its directory replaced afterwards, so every
    // other repository stays real.
    options.registerDataLayer = [](ServiceLocator &locator) -> QCoro::Task<void> {
        auto registering = DataInjection::configureInjection(locator);
        co_await std::move(registering);
        locator.unregister<DirectoryRepository>();
        locator.registerSingleton<DirectoryRepository>(std::make_shared<HeadedDocuments>());
    };
    ASSERT_TRUE(app.start(options));
    ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
    const auto navigation = app.locator.get<NavigationService>();
    navigation->go(QStringLiteral("/login"));
    // The push is not waited on here; savePicture is given the document body as mustShow instead.
    navigation->push(QStringLiteral("/information"),
                     QVariantMap{{QStringLiteral("title"), QStringLiteral("Privacy Policy")},
                                 {QStringLiteral("contentKey"), QStringLiteral("policy")}});
    apptest::savePicture(app.window, QStringLiteral("document_viewer_heading"),
                         {.mustShow = QStringLiteral("documentBody"), .settleMs = 150});
}

}  // namespace
