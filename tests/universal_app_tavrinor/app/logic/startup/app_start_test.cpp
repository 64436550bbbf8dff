/*
 * Starts the whole application in a test harness and checks the start-up from outside: the status
 * it passes through, the QML items it shows, the log it writes and the crash reports it sends.
 * SetUp clears the log history and resets the platform config, and counts each report passed to
 * the FirebaseRuntime observer, which TearDown removes. The cases cover a normal start and the
 * order its services are created in, hooks resolved before the data layer is registered, a
 * database newer than the build, a root QML file that fails to load, and a password from the
 * environment kept out of the log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <typeindex>
#include <vector>

#include "shared/app_logger.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/debug/debug_service.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/firebase_runtime.h"
#include "data/data_injection.h"
#include "data/storage/preference/app_preferences.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/support/app_harness.h"

namespace {

using Status = AppStartup::Status;

// Counts entries whose text contains the fragment rather than equals it, so a longer message still
// matches.
int countEntries(const QString &text) {
    int count = 0;
    for (const AppLogEntry &entry : appLogger().history()) count += entry.text.contains(text) ? 1 : 0;
    return count;
}

bool logContains(const QString &text) { return countEntries(text) > 0; }

class AppStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        appLogger().clearHistory();
        AppPlatformConfig::resetForTesting();
        // Each report passed to the observer adds one, so a test can check how many were sent.
        FirebaseRuntime::setObserverForTesting(
            [this](const QString &, const QString &, const std::optional<QString> &) { ++crashReports; });
    }
    void TearDown() override { FirebaseRuntime::setObserverForTesting({}); }

    apptest::AppHarness app;
    int crashReports = 0;
};

}  // namespace

TEST_F(AppStartTest, TheRootWithTheSplashPlaceholderIsShownAfterTheSequence) {
    std::vector<std::type_index> created;
    // The observer records every type the locator builds, in creation order; the check further
    // down keeps only five service types.
    app.locator.setCreationObserver([&](std::type_index type, const std::string &) { created.push_back(type); });
    ASSERT_TRUE(app.start());
    EXPECT_EQ(app.startup()->status(), Status::Starting);  // the sequence runs on the event loop
    EXPECT_TRUE(app.locator.isRegistered<BillingHook>());
    EXPECT_TRUE(app.locator.isRegistered<ProxyRenewalHook>());

    ASSERT_TRUE(app.waitForStatus(Status::Running));
    ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("splashScreen")) != nullptr; }));
    // The root is the parent of the rootNavigator item, which carries the title, environment and
    // locale properties.
    QQuickItem *root = app.findItem(QStringLiteral("rootNavigator"))->parentItem();
    EXPECT_EQ(root->property("title").toString(), QStringLiteral("Tavrinor"));
    EXPECT_EQ(root->property("environment").toString(), QStringLiteral("prod"));
    // No language stored: the platform's, Russian or else English.
    const QString language = payload(localeEnumFromLanguageCode(LocaleService::systemLanguageCode())).languageCode;
    EXPECT_EQ(root->property("locale").toString(), language);
    EXPECT_EQ(app.findItem(QStringLiteral("startupErrorView")), nullptr);

    EXPECT_TRUE(logContains(QStringLiteral("[bootstrap] 💡 Запуск приложения в окружении: prod")));
    EXPECT_TRUE(AppPlatformConfig::isDesktop());
    // The application's services in the order the start-up builds them (the
    // repositories and use cases they are built from come in between): the
    // directory service right after the blocks; the router is handed to the
    // navigation service; its first redirect asks the session.
    const std::vector<std::type_index> expected{typeid(DebugService), typeid(DirectoryService), typeid(LocaleService),
                                                typeid(NavigationService), typeid(SessionService)};
    // Filtering keeps the creation order, so the comparison checks order as well as presence.
    std::vector<std::type_index> services;
    for (const std::type_index &type : created)
        if (std::find(expected.begin(), expected.end(), type) != expected.end()) services.push_back(type);
    EXPECT_EQ(services, expected);

    // After the first frame the test waits for the timing line, then checks that no exception was
    // logged or reported along the way.
    ASSERT_TRUE(app.waitForFrame());
    ASSERT_TRUE(test::waitUntil([] { return logContains(QStringLiteral("ms after process start")); }));
    EXPECT_EQ(countEntries(QStringLiteral("Uncaught exception")), 0);
    EXPECT_EQ(crashReports, 0);
}

TEST_F(AppStartTest, TheHooksResolveBeforeTheApplicationBlock) {
    bool resolved = false;
    AppRoot::Options options;
    // The callback runs in place of the data layer registration; it checks both hooks resolve,
    // then registers the data layer as usual so the start can reach Running.
    options.registerDataLayer = [&](ServiceLocator &locator) -> QCoro::Task<void> {
        resolved = locator.get<BillingHook>() != nullptr && locator.get<ProxyRenewalHook>() != nullptr;
        auto registering = DataInjection::configureInjection(locator);
        co_await std::move(registering);
    };
    ASSERT_TRUE(app.start(options));
    ASSERT_TRUE(app.waitForStatus(Status::Running));
    EXPECT_TRUE(resolved);
}

TEST_F(AppStartTest, ADatabaseNewerThanTheBuildShowsTheReasonAndCloseExitsWithOne) {
    // NewerLocalDatabase sets up a database the build does not support; its path appears in the
    // error text with native separators.
    apptest::NewerLocalDatabase newer;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.waitForStatus(Status::Failed));
    EXPECT_EQ(app.startup()->errorText(),
              QStringLiteral("Local database version 99 is newer than this application supports (%1)")
                  .arg(QDir::toNativeSeparators(newer.path())));
    // The failure is logged once as an uncaught exception and reported once, and the error view
    // replaces the splash.
    EXPECT_EQ(countEntries(QStringLiteral("Uncaught exception")), 1);
    EXPECT_EQ(crashReports, 1);
    ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("startupErrorText")) != nullptr; }));
    EXPECT_EQ(app.findItem(QStringLiteral("startupErrorText"))->property("text").toString(),
              app.startup()->errorText());
    EXPECT_EQ(app.findItem(QStringLiteral("splashScreen")), nullptr);
    ASSERT_NE(app.findItem(QStringLiteral("startupCloseButton")), nullptr);

    QEventLoop loop;  // stands for the host's event loop
    // closeAfterFailure is queued so it runs inside loop.exec; the value exec returns is the exit
    // code the close sets.
    QTimer::singleShot(0, app.startup(), [&] { app.startup()->closeAfterFailure(); });
    EXPECT_EQ(loop.exec(), 1);
}

TEST_F(AppStartTest, ABrokenRootIsRefusedWithTheReason) {
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("Broken.qml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The unknown property sits on the second line, which the expected "Broken.qml:2" refers to.
    broken.write("import QtQuick\nItem { notAProperty: 1 }\n");
    broken.close();
    AppRoot::Options options;
    options.shellUrl = QUrl::fromLocalFile(broken.fileName());
    QString error;
    // A root that fails to load makes start return false with the error filled, and run then gives
    // null.
    EXPECT_FALSE(app.start(options, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Broken.qml:2"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("notAProperty"))) << error.toStdString();
    EXPECT_EQ(app.run(), nullptr);
}

TEST_F(AppStartTest, TheMockEndpointPasswordFromTheEnvironmentNeverReachesTheLog) {
    const QString password = QStringLiteral("Mock-Pw-7f3a9c");
    // ScopedEnv sets the variable for this test's scope only.
    test::ScopedEnv env("TAVRINOR_MOCK_ENDPOINT_PASSWORD", password);
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.waitForStatus(Status::Running));
    // The password reaches DebugService, yet the loop below finds it in no log entry's text or
    // error object.
    EXPECT_EQ(app.locator.get<DebugService>()->mockPassword(), password);
    for (const AppLogEntry &entry : appLogger().history()) {
        EXPECT_FALSE(entry.text.contains(password));
        EXPECT_FALSE(entry.errorObject.contains(password));
    }
}
