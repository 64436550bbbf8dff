/*
 * Starts the whole application through a harness, enters guest mode and goes to "/home". It then
 * shows a success snack bar and saves a picture of the main frame. The picture is taken only once
 * the home and desktop main items exist, the splash is gone or hidden, and the bar is visible.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/router.h"
#include "universal_app_tavrinor/support/app_harness.h"
#include "universal_app_tavrinor/support/gallery.h"

TEST(RouterScreenshots, MainFrameWithASuccessSnackBar) {
    apptest::AppHarness app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
    ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("splashScreen")) != nullptr; }));

    test::await(app.locator.get<SessionService>()->enterGuestMode());
    auto navigation = app.locator.get<NavigationService>();
    navigation->go(QStringLiteral("/home"));
    ASSERT_EQ(navigation->router().currentLocation(), QStringLiteral("/home"));
    navigation->showSnackBar(QStringLiteral("The proxy list is up to date"), SnackBarType::success, 60);
    ASSERT_TRUE(test::waitUntil([&] {
        return app.findItem(QStringLiteral("homeScreen")) && app.findItem(QStringLiteral("desktopMainScreen"));
    }));
    // A released splash can still be found until it is deleted, so the check accepts either no
    // item or a hidden one.
    QQuickItem *splash = app.findItem(QStringLiteral("splashScreen"));  // released: hidden until deleted
    EXPECT_TRUE(!splash || !splash->isVisible());
    QQuickItem *bar = app.findItem(QStringLiteral("snackBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());

    apptest::savePicture(app.window, QStringLiteral("main_frame_success_snack_bar"), {.settleMs = 0});
}
