/*
 * Screenshot tests that start the whole application through the harness, wait until it is running
 * on its splash screen, and then either lay one developer-tools item built from inline QML over
 * the window or navigate the real router. Every test depends on SetUp succeeding, because lay
 * needs the running engine and window and the log test needs the navigation service. The fixture's
 * m_layer owns the current overlay, so laying another or resetting it deletes the one before.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/debug/debug_store.h"
#include "universal_app_tavrinor/app/logic/debug/logo_store.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/support/app_harness.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// The running application on its splash screen, with the developer tools
// laid over it as their openers would show them (the panel centred over a
// dimmed window, the sheets at the bottom).
class DebugScreenshots : public ::testing::Test {
protected:
    // Each step is asserted because a fatal failure in SetUp stops the test before its body.
    // findItem is only polled once the app reports Running, and navigation comes from the same
    // locator the running app uses.
    void SetUp() override {
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
        ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("splashScreen")) != nullptr; }));
        navigation = app.locator.get<NavigationService>();
    }

    // Lays `body` (QML of one item, which may read `layer.store`) over the window.
    void lay(const QString &body, QObject *store = nullptr) {
        // The component is built on the running app's engine so that the Tavrinor import resolves
        // to the types that engine has registered.
        QQmlComponent component(&app.run()->engine());
        // body is spliced in through %1, so it must be valid QML inside an object's braces; a
        // syntax error there surfaces as the null result checked below.
        component.setData(QStringLiteral("import QtQuick\nimport Tavrinor\n"
                                         "Rectangle { id: layer; property QtObject store; anchors.fill: parent;"
                                         " color: \"#99000000\"; %1 }")
                              .arg(body)
                              .toUtf8(),
                          QUrl());
        // store is passed as an initial property, so body's bindings to layer.store see it on
        // their first evaluation; with no store it stays null. Resetting m_layer deletes any
        // overlay laid earlier.
        m_layer.reset(component.createWithInitialProperties({{QStringLiteral("store"), QVariant::fromValue(store)}}));
        // On a QML error createWithInitialProperties returns null, and the assertion message
        // carries the component's error text.
        ASSERT_NE(m_layer, nullptr) << component.errorString().toStdString();
        // Parenting to the window's content item is what makes anchors.fill: parent cover the
        // window; without a parent item the overlay would not be drawn into the picture.
        qobject_cast<QQuickItem *>(m_layer.get())->setParentItem(app.window.contentItem());
    }

    // Once `mustShow` is drawn, 300 ms later (images drawn after the first frame).
    void shoot(const QString &name, const QString &mustShow) {
        apptest::savePicture(app.window, name, {.mustShow = mustShow});
    }

    DebugStore &debugStore() { return *app.run()->debugStore(); }

    apptest::AppHarness app;
    std::shared_ptr<NavigationService> navigation;
    std::unique_ptr<QObject> m_layer;
};

TEST_F(DebugScreenshots, ThePanelLockedAndUnlocked) {
    // opened counts calls of the opener callback; five taps are expected to call it exactly once.
    int opened = 0;
    LogoStore store(LogoStore::Services::from(app.locator), &LogoStore::monotonicMicros,
                    [&](LogoStore *) { ++opened; });
    for (int i = 0; i < 5; ++i) store.registerLogoTap();
    ASSERT_EQ(opened, 1);
    lay(QStringLiteral("DebugSettingsDialog { objectName: \"shot\"; anchors.centerIn: parent;"
                       " logoStore: layer.store }"),
        &store);
    shoot(QStringLiteral("developer_panel_locked"), QStringLiteral("debugPasswordField"));
    // The second shot waits for debugShowLogs instead of the password field, so it is taken only
    // after the unlocked panel is drawn.
    store.verifyPassword(QStringLiteral("dev-panel-test"));
    ASSERT_TRUE(store.isUnlocked());
    shoot(QStringLiteral("developer_panel_unlocked"), QStringLiteral("debugShowLogs"));
    // The overlay reads store, a local of this body, so it is deleted here before store is
    // destroyed; the fixture itself outlives the test body.
    m_layer.reset();
}

TEST_F(DebugScreenshots, TheDebugButtons) {
    // Both changes are made before the view is laid so that it is first drawn in that state.
    debugStore().updateSingBoxLogsEnabled(true);
    debugStore().toggleUseMock();  // the key button active
    lay(QStringLiteral("DebugView { objectName: \"shot\"; width: parent.width; y: 200 }"));
    shoot(QStringLiteral("debug_buttons"), QStringLiteral("debugMockButton"));
}

TEST_F(DebugScreenshots, TheNativeLogSheet) {
    lay(QStringLiteral("DebugLogPanel { objectName: \"shot\"; width: parent.width; anchors.bottom: parent.bottom }"));
    shoot(QStringLiteral("native_log_sheet"), QStringLiteral("debugLogEmpty"));
}

TEST_F(DebugScreenshots, TheMockConnectionSheet) {
    lay(QStringLiteral(
        "MockConnectionPanel { objectName: \"shot\"; width: parent.width; anchors.bottom: parent.bottom }"));
    shoot(QStringLiteral("mock_connection_sheet"), QStringLiteral("mockSave"));
}

TEST_F(DebugScreenshots, TheLogScreen) {
    // Guest mode is entered and awaited before the route change; the picture is taken once
    // logsList is drawn.
    test::await(app.locator.get<SessionService>()->enterGuestMode());
    navigation->go(QStringLiteral("/logs"));
    shoot(QStringLiteral("log_screen"), QStringLiteral("logsList"));
}

}  // namespace
