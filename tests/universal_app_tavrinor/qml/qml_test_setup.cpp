/*
 * Prepares every Qt Quick Test engine and gives QML tests TestControl. applicationAvailable runs
 * before any engine: it silences console logging unless TAVRINOR_TEST_LOG is set, then initialises
 * the platform config. qmlEngineAvailable registers the application module, attaches an AppRoot
 * over the shared fake locator, and registers TestControl and Find. TestControl's methods reach
 * the run through AppRoot::of(engine), so they rely on the AppRoot made for that same engine.
 */
#include "universal_app_tavrinor/qml/qml_test_setup.h"

#include <QQmlEngine>

#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "universal_app_tavrinor/support/scene_graph_leftovers.h"
#include "shared/app_logger.h"
#include "shared/log.h"
#include "shared/spawn.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/app/logic/main/main_store.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/app_startup.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/qml/find.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

void QmlTestSetup::applicationAvailable() {
    // The variable only needs to be set; any value, even an empty one, keeps the console output.
    if (!qEnvironmentVariableIsSet("TAVRINOR_TEST_LOG")) appLogger().setConsoleOutput(false);
    AppPlatformConfig::init();
}

void QmlTestSetup::qmlEngineAvailable(QQmlEngine *engine) {
    TavrinorMain::registerQmlModule(*engine);
    AppRoot::Options options;
    options.locator = &apptest::fakeAppLocator();
    // No pointer is kept: TestControl finds this AppRoot again with AppRoot::of(m_engine).
    new AppRoot(*engine, options);  // a child of the engine
    qmlRegisterSingletonType<TestControl>("TavrinorTest", 1, 0, "TestControl",
                                          [](QQmlEngine *e, QJSEngine *) { return new TestControl(e); });
    Find::registerForQml();
}

// Called after the last test file's window is gone.
void QmlTestSetup::cleanupTestCase() { apptest::releaseSceneGraphLeftovers(); }

void TestControl::markRunning() { AppRoot::of(m_engine).startup()->markRunning(); }

void TestControl::markFailed(const QString &reason) { AppRoot::of(m_engine).startup()->markFailed(reason); }

void TestControl::showSnackBar(const QString &text) {
    AppRoot::of(m_engine).locator().get<NavigationService>()->showSnackBar(text);
}

void TestControl::setTimeScale(double factor) { TimeScale::setFactor(factor); }

void TestControl::clearLog() { appLogger().clearHistory(); }

void TestControl::logInfo(const QString &text) { Log::i(text); }

void TestControl::setSignedIn(bool signedIn) {
    const auto session = AppRoot::of(m_engine).locator().get<SessionService>();
    // The session call's result goes to spawn rather than being waited on here, so the new state
    // may arrive only once the event loop runs.
    spawn(signedIn ? session->setAuthenticated() : session->setUnauthorized());
}

bool TestControl::logged(const QString &text) const {
    // A substring match in any entry of the whole history is enough.
    for (const AppLogEntry &entry : appLogger().history())
        if (entry.text.contains(text)) return true;
    return false;
}

// Parented to this TestControl, so it lives as long as the singleton does.
TextFieldState *TestControl::newTextFieldState() { return new TextFieldState(this); }

MainStore *TestControl::newMainStore() {
    auto *store = new MainStore(MainStore::Services::from(AppRoot::of(m_engine).locator()), this);
    // C++ ownership stops the QML garbage collector from deleting a store handed to JavaScript;
    // its TestControl parent frees it.
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

ProxyStore *TestControl::newProxyStore() {
    auto *store =
        new ProxyStore(ProxyStore::Services::from(AppRoot::of(m_engine).locator()), AppLocalizations::english(), this);
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

// Goes through updateRootName, the same path a tap on a tab takes.
void TestControl::selectTab(int index) { AppRoot::of(m_engine).locator().get<MainService>()->updateRootName(index); }

QStringList TestControl::copiedTexts() const { return apptest::fakeClipboard().copied; }
