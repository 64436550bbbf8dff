#include <gtest/gtest.h>

#include "universal_app_tavrinor/support/app_harness.h"
#include "universal_app_tavrinor/support/screenshot.h"

namespace {
using Status = AppStartup::Status;

void expectScreenshot(apptest::AppHarness &app, const QString &name) {
    ASSERT_TRUE(app.waitForFrame());
    QString error;
    const QString path = apptest::saveScreenshot(app.window, name, &error);
    EXPECT_FALSE(path.isEmpty()) << error.toStdString();
}
}  // namespace

TEST(StartupScreenshots, Splash) {
    apptest::AppHarness app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.waitForStatus(Status::Running));
    expectScreenshot(app, QStringLiteral("startup_splash"));
}

TEST(StartupScreenshots, StartupError) {
    apptest::NewerLocalDatabase newer;
    apptest::AppHarness app;
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.waitForStatus(Status::Failed));
    expectScreenshot(app, QStringLiteral("startup_error"));
}
