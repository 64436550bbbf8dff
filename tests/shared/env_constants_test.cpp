#include <gtest/gtest.h>

#include "shared/env_constants.h"
#include "shared/log.h"
#include "support/test_support.h"

namespace {
class EnvConstantsTest : public ::testing::Test {
protected:
    void SetUp() override { EnvConstants::resetForTesting(); }
    void TearDown() override { EnvConstants::resetForTesting(); }
    test::ScopedEnv primary{"TAVRINOR_API_HOST_PRIMARY", QStringLiteral("p.example")};
    test::ScopedEnv fallback{"TAVRINOR_API_HOST_FALLBACK", QStringLiteral("127.0.0.1:8443")};
    test::ScopedEnv develop{"TAVRINOR_API_HOST_DEVELOP", QStringLiteral("d.example")};
};
}  // namespace

TEST_F(EnvConstantsTest, ProductionHasTwoUrlsDevelopOneAndSwitchingBackRestoresOrder) {
    test::ScopedEnv flavor("TAVRINOR_FLAVOR", QStringLiteral("production"));
    const QStringList production{QStringLiteral("https://p.example/api/web/v1/1"),
                                 QStringLiteral("https://127.0.0.1:8443/api/web/v1/1")};
    EXPECT_EQ(EnvConstants::flavor(), Flavor::production);
    EXPECT_EQ(UrlConstants::appApiBaseUrls(), production);
    EnvConstants::setFlavor(Flavor::develop);
    EXPECT_EQ(UrlConstants::appApiBaseUrls(), QStringList{QStringLiteral("https://d.example/api/web/v1/1")});
    EXPECT_EQ(UrlConstants::appApiBaseUrl(), QStringLiteral("https://d.example/api/web/v1/1"));
    EnvConstants::setFlavor(Flavor::production);
    EXPECT_EQ(UrlConstants::appApiBaseUrls(), production);
    EXPECT_EQ(UrlConstants::appApiBaseUrl(), production.first());
}

TEST_F(EnvConstantsTest, FlavorComesFromTheBuildTextAndUnknownTextFails) {
    {
        test::ScopedEnv flavor("TAVRINOR_FLAVOR", QStringLiteral("develop"));
        EXPECT_EQ(EnvConstants::flavor(), Flavor::develop);
    }
    EnvConstants::resetForTesting();
    test::ScopedEnv flavor("TAVRINOR_FLAVOR", QStringLiteral("staging"));
    EXPECT_THROW(EnvConstants::flavor(), std::invalid_argument);
}

TEST_F(EnvConstantsTest, InitLogsTheFlavor) {
    test::ScopedEnv flavor("TAVRINOR_FLAVOR", QStringLiteral("production"));
    appLogger().clearHistory();
    EnvConstants::init();
    ASSERT_EQ(appLogger().history().size(), 1);
    EXPECT_EQ(appLogger().history().last().text, QStringLiteral("[FLAVOR] 💡 Flavor.production"));
    EXPECT_EQ(flavorFromName(QStringLiteral("Production")), std::nullopt);
}
