/*
 * Runs the application's real sign-in flow against a fake backend process and checks the effects
 * down to the stored preferences and the log. start wires the three API host variables to the
 * backend and rebuilds the service locator in a fixed order: feature hooks, data injection over a
 * temporary directory and fake key store, domain, app, then billing initialization. It then builds
 * a router guarded by the session service, opens /login and takes the AuthStore from the "signIn"
 * route scope. signIn types the credentials and awaits the login action. TearDown releases
 * everything and scans the log for the /auth request and for any secret.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "data/data_injection.h"
#include "data/storage/fake_secret_key_store.h"
#include "data/storage/preference/app_preferences.h"
#include "domain/domain_injection.h"
#include "shared/app_logger.h"
#include "shared/env_constants.h"
#include "shared/service_locator.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend_process.h"
#include "universal_app_tavrinor/app/logic/auth/auth_store.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/router/app_routes.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/route_scope.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace {

using json = nlohmann::ordered_json;

// Common path prefix: route() prepends it to every scripted path, and the first test compares the
// backend's recorded request path against the same prefix plus "/auth".
const QString kApi = QStringLiteral("/api/web/v1/1");
const QString kEmail = QStringLiteral("user@example.com");
// Distinctive values, so the log check cannot match them by chance.
const QString kPassword = QStringLiteral("Pw-5ecret-Kappa");
const QString kAccess = QStringLiteral("acc-TOKEN-71c2");
const QString kRefresh = QStringLiteral("ref-TOKEN-0d5e");

// Builds one entry of the route table given to backend.start: the method, the full path under
// kApi, the status to answer with and the JSON body.
json route(const char *method, const QString &path, int status, const json &body) {
    return {{"method", method}, {"path", (kApi + path).toStdString()}, {"status", status}, {"body", body}};
}

// Joins every history entry's text, one per line, so a single contains() searches all of them for
// a secret.
QString loggedText() {
    QString text;
    for (const auto &entry : appLogger().history()) text += entry.text + QLatin1Char('\n');
    return text;
}

// A run of the application's blocks over the fake_backend program (a child
// process on a free loopback port, its own authority trusted), a temporary
// data directory and the route table: the sign-in flow as a user drives it,
// down to the backend and the stored preferences.
class SignInAgainstTheBackend : public ::testing::Test {
protected:
    void start(const json &routes) {
        // Cleared first so that the checks in TearDown see only this test's lines.
        appLogger().clearHistory();
        ASSERT_TRUE(backend.start(routes));
        backend.trustProcessWide();
        // All three host variables name the one backend, so requests reach it whichever host is
        // picked; they are held in optionals because they can only be set once the backend knows
        // its port.
        primaryHost.emplace("TAVRINOR_API_HOST_PRIMARY", backend.hostPort());
        fallbackHost.emplace("TAVRINOR_API_HOST_FALLBACK", backend.hostPort());
        developHost.emplace("TAVRINOR_API_HOST_DEVELOP", backend.hostPort());
        // The develop flavor logs every request and answer: the log must still hold
        // no secret.
        EnvConstants::setFlavor(Flavor::develop);
        ServiceLocator &locator = serviceLocator();
        // Drops whatever an earlier test registered; the four configure calls that follow must all
        // run before any service is fetched from the locator.
        locator.reset();
        FeatureHooks::registerHooks(locator);
        test::await(DataInjection::configureInjection(locator, {dataDir.path(), keys}));
        DomainInjection::configureInjection(locator);
        AppInjection::configureInjection(locator);
        test::await(locator.get<BillingHook>()->initialize());
        auto session = locator.get<SessionService>();
        // The guard given to the router is the session's canAccessMainFlow, which is what lets the
        // router reach /home only after a successful sign-in.
        router =
            std::make_unique<Router>(AppRoutes::table(locator), [session] { return session->canAccessMainFlow(); });
        locator.get<NavigationService>()->setRouter(router.get());
        locator.get<NavigationService>()->attachSnackBarHost();
        router->go(QStringLiteral("/login"));
        ASSERT_EQ(router->currentLocation(), QStringLiteral("/login"));
        // The AuthStore belongs to the "signIn" route scope, so store is a QPointer: it becomes
        // null if leaving /login destroys that scope.
        RouteScope *signIn = router->scopeOf(QStringLiteral("signIn"));
        ASSERT_NE(signIn, nullptr);
        store = signIn->get<AuthStore>().get();
        ASSERT_NE(store, nullptr);
    }

    void signIn() {
        store->emailController()->setText(kEmail);
        store->passwordController()->setText(kPassword);
        test::await(store->verificationLoginParameters());
    }

    // Router and locator are released and pending events processed before the log is read, so
    // lines queued during shutdown are included; the flavor goes back to production so later tests
    // do not inherit develop.
    void TearDown() override {
        router.reset();
        serviceLocator().reset();
        QCoreApplication::processEvents();
        const QString log = loggedText();
        EXPECT_TRUE(log.contains(QStringLiteral("/auth"))) << "the develop flavor logs its requests";
        for (const QString &secret : {kPassword, kAccess, kRefresh})
            EXPECT_FALSE(log.contains(secret)) << secret.toStdString() << " in the log";
        EnvConstants::setFlavor(Flavor::production);
    }

    // Data directory for this run; the success test reads preferences.json from it.
    QTemporaryDir dataDir;
    std::shared_ptr<FakeSecretKeyStore> keys = std::make_shared<FakeSecretKeyStore>();
    fake::FakeBackendProcess backend;
    std::optional<test::ScopedEnv> primaryHost;
    std::optional<test::ScopedEnv> fallbackHost;
    std::optional<test::ScopedEnv> developHost;
    std::unique_ptr<Router> router;
    QPointer<AuthStore> store;
};

// A 200 answer with both tokens must authenticate the session, move to /home and tear down the
// sign-in scope.
TEST_F(SignInAgainstTheBackend, ASignInStoresTheTokensEncryptedAndOpensHome) {
    start(json::array({route("POST", QStringLiteral("/auth"), 200,
                             {{"access_token", kAccess.toStdString()}, {"refresh_token", kRefresh.toStdString()}})}));
    signIn();

    ServiceLocator &locator = serviceLocator();
    EXPECT_TRUE(locator.get<SessionService>()->isAuthenticated());
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/home"));
    EXPECT_EQ(router->scopeOf(QStringLiteral("signIn")), nullptr) << "the sign-in shell is gone";
    EXPECT_EQ(test::await(locator.get<AppPreferences>()->accessToken()), kAccess);
    // The raw preferences file holds the email in plain text but none of the secrets, yet
    // accessToken() above still returns kAccess, so the token must be kept in a form other than
    // plain text.
    QFile preferences(dataDir.filePath(QStringLiteral("preferences.json")));
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    const QByteArray stored = preferences.readAll();
    EXPECT_TRUE(stored.contains(kEmail.toUtf8()));
    for (const QString &secret : {kPassword, kAccess, kRefresh})
        EXPECT_FALSE(stored.contains(secret.toUtf8())) << secret.toStdString() << " stored in the clear";
    const QList<json> requests = backend.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front()["path"], (kApi + QStringLiteral("/auth")).toStdString());
}

TEST_F(SignInAgainstTheBackend, RejectedCredentialsSayIncorrectLoginOrPassword) {
    // A 400 answer with "invalid_credentials" gives a five-second error snack bar, and the user
    // stays on /login with the store alive and no longer loading.
    start(json::array({route("POST", QStringLiteral("/auth"), 400, {{"error", "invalid_credentials"}})}));
    signIn();

    SnackBarQueue *snackBars = serviceLocator().get<NavigationService>()->snackBars();
    EXPECT_EQ(snackBars->text(), QStringLiteral("Incorrect login or password"));
    EXPECT_EQ(snackBars->type(), SnackBarType::error);
    EXPECT_EQ(snackBars->durationInSeconds(), 5);
    EXPECT_FALSE(serviceLocator().get<SessionService>()->isAuthenticated());
    EXPECT_EQ(router->currentLocation(), QStringLiteral("/login"));
    ASSERT_FALSE(store.isNull());
    EXPECT_FALSE(store->isLoading());
}

}  // namespace
