/*
 * Saves two start-up pictures through AppHarness: the splash once start-up reports Running, and
 * the error window once a NewerLocalDatabase makes it report Failed.
 */
#include <gtest/gtest.h>

#include "universal_app_tavrinor/support/app_harness.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {
using Status = AppStartup::Status;
}  // namespace

TEST(StartupScreenshots, Splash) {
    apptest::AppHarness app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.waitForStatus(Status::Running));
    // settleMs 0 grabs right after the next frame, before later frames can paint over the splash.
    apptest::savePicture(app.window, QStringLiteral("startup_splash"), {.settleMs = 0});
}

TEST(StartupScreenshots, StartupError) {
    // Made before the harness, so the newer database is in place when start runs, and removed only
    // after the harness has gone, since locals are destroyed in reverse order.
    apptest::NewerLocalDatabase newer;
    apptest::AppHarness app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.waitForStatus(Status::Failed));
    apptest::savePicture(app.window, QStringLiteral("startup_error"), {.settleMs = 0});
}
