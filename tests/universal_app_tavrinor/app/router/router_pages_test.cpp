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
