#include <gtest/gtest.h>

#include "shared/app_logger.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/router.h"
#include "universal_app_tavrinor/support/app_harness.h"

namespace {

void collect(const std::vector<RouteNode> &nodes, const QString &parent, QStringList &locations) {
    for (const RouteNode &node : nodes) {
        const QString full = node.isShell() ? parent : parent + node.path;
        if (!node.isShell()) locations << full;
        collect(node.children, full, locations);
    }
}

QStringList buildErrors() {
    QStringList errors;
    for (const AppLogEntry &entry : appLogger().history())
        if (entry.text.contains(QStringLiteral("Cannot build")) || entry.text.contains(QStringLiteral("Error")))
            errors << entry.text;
    return errors;
}

}  // namespace

// Every location of the table, shown in the running application: its page and
// the frames of its shells are built with the arguments the router gives them.
TEST(RouterPages, EveryLocationBuildsItsPageInsideItsShells) {
    apptest::AppHarness app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
    test::await(app.locator.get<SessionService>()->setAuthenticated());
    auto navigation = app.locator.get<NavigationService>();
    Router &router = navigation->router();

    QStringList locations;
    collect(router.table(), QString(), locations);
    EXPECT_GT(locations.size(), 50);
    for (const QString &location : locations) {
        appLogger().clearHistory();
        navigation->go(location);
        ASSERT_EQ(router.currentLocation(), location);
        QCoreApplication::processEvents();
        EXPECT_NE(app.findItem(QStringLiteral("snackBarHost")), nullptr);
        EXPECT_EQ(buildErrors().join(u'\n').toStdString(), "") << location.toStdString();
    }

    // The sign-in and splash frames and the main window's frames.
    navigation->go(QStringLiteral("/login"));
    ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("loginView")) != nullptr; }));
    EXPECT_NE(app.findItem(QStringLiteral("authFlow")), nullptr);
    navigation->go(QStringLiteral("/home"));
    ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("homeScreen")) != nullptr; }));
    EXPECT_NE(app.findItem(QStringLiteral("desktopMainScreen")), nullptr);
    EXPECT_NE(app.findItem(QStringLiteral("mainScreen")), nullptr);
    EXPECT_NE(app.findItem(QStringLiteral("myProxyScreen")), nullptr);  // the panel's first page
    QQuickItem *login = app.findItem(QStringLiteral("loginView"));      // released: hidden until deleted
    EXPECT_TRUE(!login || !login->isVisible());
    navigation->go(QStringLiteral("/nowhere"));
    ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("routerErrorPage")) != nullptr; }));
    EXPECT_EQ(buildErrors().join(u'\n').toStdString(), "");
}

// The extra map of a push reaches the shown page's properties of the same
// names under both locations of the proxy-check results; names the page does
// not have are left out and logged once.
TEST(RouterPages, AnExtraMapReachesThePagesPropertiesWhereverItStands) {
    apptest::AppHarness app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
    test::await(app.locator.get<SessionService>()->setAuthenticated());
    auto navigation = app.locator.get<NavigationService>();
    // The shown page's value (released pages stay hidden in the tree until deleted).
    const auto shownWithState = [&]() -> QVariant {
        QList<QQuickItem *> pending{app.window.contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item->isVisible()) continue;
            if (item->objectName() == QStringLiteral("resultCheckProxyScreen")) return item->property("withState");
            pending += item->childItems();
        }
        return {};
    };

    int unknownLogged = 0;
    for (const QString &location : {QStringLiteral("/check_proxy/result_check_proxy"),
                                    QStringLiteral("/my_proxy/about_proxy/result_check_proxy")}) {
        navigation->go(QStringLiteral("/home"));
        ASSERT_TRUE(test::waitUntil([&] { return !shownWithState().isValid(); })) << location.toStdString();
        appLogger().clearHistory();
        navigation->push(location,
                         QVariantMap{{QStringLiteral("withState"), true}, {QStringLiteral("noSuchProperty"), 1}});
        ASSERT_TRUE(test::waitUntil([&] { return shownWithState() == QVariant(true); })) << location.toStdString();
        navigation->pop();
        navigation->push(location, QVariantMap{{QStringLiteral("noSuchProperty"), 2}});
        ASSERT_TRUE(test::waitUntil([&] { return shownWithState() == QVariant(false); })) << location.toStdString();
        EXPECT_EQ(buildErrors().join(u'\n').toStdString(), "") << location.toStdString();
        for (const AppLogEntry &entry : appLogger().history())
            if (entry.text.contains(QStringLiteral("ResultCheckProxyScreen has no property \"noSuchProperty\"")))
                ++unknownLogged;
    }
    EXPECT_EQ(unknownLogged, 1) << "an unknown name is logged once for the run";
}

// The run goes with its pages shown (the main window with the panel, a page
// with fields and buttons above it) without running a binding on the
// half-destroyed tree: no script error of the QML reaches the log.
TEST(RouterPages, TheRunEndsWithoutAScriptErrorOfItsPages) {
    apptest::AppHarness app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
    test::await(app.locator.get<SessionService>()->setAuthenticated());
    auto navigation = app.locator.get<NavigationService>();
    navigation->go(QStringLiteral("/home"));
    ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("myProxyScreen")) != nullptr; }));
    navigation->push(QStringLiteral("/check_proxy/result_check_proxy"),
                     QVariantMap{{QStringLiteral("withState"), true}});
    ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("resultCheckProxyScreen")) != nullptr; }));
    ASSERT_TRUE(app.waitForFrame());
    appLogger().clearHistory();

    app.shutDown();
    QStringList errors;
    for (const AppLogEntry &entry : appLogger().history())
        if (entry.text.contains(QStringLiteral("TypeError")) || entry.text.contains(QStringLiteral("ReferenceError")) ||
            entry.text.contains(QStringLiteral("Cannot read property")))
            errors << entry.text;
    EXPECT_EQ(errors.join(u'\n').toStdString(), "");
}
