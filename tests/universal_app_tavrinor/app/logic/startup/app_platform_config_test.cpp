/*
 * Tests the process-wide platform config, reset before and after each test since its state
 * outlives a single test. Reading before init throws; init fixes the desktop form factor and the
 * host's operating system, and a later setter throws an error that names the field it tried to
 * change.
 */
#include <gtest/gtest.h>

#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"

namespace {
class AppPlatformConfigTest : public ::testing::Test {
protected:
    void SetUp() override { AppPlatformConfig::resetForTesting(); }
    void TearDown() override { AppPlatformConfig::resetForTesting(); }
};
}  // namespace

TEST_F(AppPlatformConfigTest, InitFixesTheDesktopOnceAndASecondInitChangesNothing) {
    // The form factor has no value until init, so reading it throws logic_error.
    EXPECT_THROW(AppPlatformConfig::formFactor(), std::logic_error);
    AppPlatformConfig::init();
    EXPECT_EQ(AppPlatformConfig::formFactor(), AppFormFactor::desktop);
    EXPECT_TRUE(AppPlatformConfig::isDesktop());
#ifdef Q_OS_WIN
    EXPECT_EQ(AppPlatformConfig::os(), AppOS::windows);
#else
    EXPECT_EQ(AppPlatformConfig::os(), AppOS::linux);
#endif
    // A second init is tolerated and leaves the values as they were, unlike the setters in the
    // next test.
    EXPECT_NO_THROW(AppPlatformConfig::init());
    EXPECT_EQ(AppPlatformConfig::formFactor(), AppFormFactor::desktop);
}

TEST_F(AppPlatformConfigTest, ASecondAssignmentNamesTheField) {
    AppPlatformConfig::init();
    try {
        AppPlatformConfig::setOs(AppOS::windows);
        FAIL() << "no error";
    } catch (const AlreadyInitializedError &e) {
        // The message names the field in single quotes, which is what the search looks for.
        EXPECT_NE(std::string(e.what()).find("'os'"), std::string::npos) << e.what();
    }
    try {
        AppPlatformConfig::setFormFactor(AppFormFactor::phone);
        FAIL() << "no error";
    } catch (const AlreadyInitializedError &e) {
        EXPECT_NE(std::string(e.what()).find("'formFactor'"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(AppPlatformConfig::isDesktop());
}
