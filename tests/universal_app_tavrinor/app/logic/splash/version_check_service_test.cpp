/*
 * Awaits one version check and expects it to report the build up to date, with an empty latest
 * version and update link.
 */
#include "universal_app_tavrinor/app/logic/version_check/version_check_service.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

TEST(VersionCheckService, EveryBuildIsUpToDateWithEmptyTexts) {
    VersionCheckService service;
    const VersionCheckData data = test::await(service.check());
    EXPECT_EQ(data.result, VersionCheckResult::upToDate);
    EXPECT_TRUE(data.latestVersion.isEmpty());
    EXPECT_TRUE(data.updateUrl.isEmpty());
}
