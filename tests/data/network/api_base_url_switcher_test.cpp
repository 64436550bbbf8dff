/*
 * Tests ApiBaseUrlSwitcher, which keeps an index into a URL list built from host environment
 * variables and the current flavor. Production gives a primary and a fallback URL, while develop
 * gives one develop URL. The fixture sets the flavor to production before and after each test, so
 * a flavor change made inside one test does not carry into the next. The cases cover switching
 * after a failed URL, setting and resetting the active URL, an index left past the end of the
 * shorter develop list, and the reset hook handed to DebugSettingsRepositoryImpl.
 */
#include <gtest/gtest.h>

#include "data/network/api_base_url_switcher.h"
#include "data/storage/preference/app_preferences.h"
#include "data/storage/repositories/debug_settings_repository_impl.h"
#include "shared/env_constants.h"
#include "support/test_support.h"

namespace {
class ApiBaseUrlSwitcherTest : public ::testing::Test {
protected:
    void SetUp() override { EnvConstants::setFlavor(Flavor::production); }
    void TearDown() override { EnvConstants::setFlavor(Flavor::production); }

    test::ScopedEnv primaryHost{"TAVRINOR_API_HOST_PRIMARY", QStringLiteral("primary.test")};
    test::ScopedEnv fallbackHost{"TAVRINOR_API_HOST_FALLBACK", QStringLiteral("fallback.test")};
    test::ScopedEnv developHost{"TAVRINOR_API_HOST_DEVELOP", QStringLiteral("develop.test")};
    const QString primary = QStringLiteral("https://primary.test/api/web/v1/1");
    const QString fallback = QStringLiteral("https://fallback.test/api/web/v1/1");
    const QString develop = QStringLiteral("https://develop.test/api/web/v1/1");
    // Declared after the ScopedEnv members, so it is built after the three host variables are set.
    ApiBaseUrlSwitcher switcher;
};
}  // namespace

TEST_F(ApiBaseUrlSwitcherTest, SwitchesAlternateBetweenTheTwoProductionUrls) {
    EXPECT_EQ(switcher.activeBaseUrl(), primary);
    EXPECT_TRUE(switcher.hasFallback());
    // switchToNextAfter takes the URL that failed, not the active one. From the primary it moves
    // to index 1 and returns the fallback URL.
    EXPECT_EQ(switcher.switchToNextAfter(primary), fallback);
    EXPECT_EQ(switcher.index(), 1);
    // Two requests that failed on the primary both land on the fallback.
    EXPECT_EQ(switcher.switchToNextAfter(primary), fallback);
    // A failure on the fallback wraps around to index 0, so the two production URLs alternate.
    EXPECT_EQ(switcher.switchToNextAfter(fallback), primary);
    EXPECT_EQ(switcher.index(), 0);
    // A URL that is not in the list gives a falsy result and leaves the index unchanged.
    EXPECT_FALSE(switcher.switchToNextAfter(QStringLiteral("https://elsewhere/api")));
    EXPECT_EQ(switcher.index(), 0);
}

TEST_F(ApiBaseUrlSwitcherTest, SetActiveUrlAndReset) {
    switcher.setActiveUrl(QStringLiteral("https://unknown/api"));
    EXPECT_EQ(switcher.index(), 0);
    switcher.setActiveUrl(fallback);
    EXPECT_EQ(switcher.activeBaseUrl(), fallback);
    switcher.resetToPrimary();
    EXPECT_EQ(switcher.activeBaseUrl(), primary);
}

TEST_F(ApiBaseUrlSwitcherTest, DevelopListHasNoFallbackAndResetsAnIndexPastItsEnd) {
    switcher.setActiveUrl(fallback);
    // The index is still 1 from the line above, which is past the end of the one-entry develop
    // list, so it reads back as 0.
    EnvConstants::setFlavor(Flavor::develop);
    EXPECT_FALSE(switcher.hasFallback());
    EXPECT_EQ(switcher.activeBaseUrl(), develop);
    EXPECT_EQ(switcher.index(), 0);
    // With only one URL there is nothing to switch to.
    EXPECT_FALSE(switcher.switchToNextAfter(develop));
    EnvConstants::setFlavor(Flavor::production);
    // The index stays 0 on return to production, so the earlier fallback choice is not restored.
    EXPECT_EQ(switcher.activeBaseUrl(), primary);
}

TEST_F(ApiBaseUrlSwitcherTest, StoringOrReadingAServerFlavorPutsTheApiBackOnThePrimary) {
    auto shared = std::make_shared<ApiBaseUrlSwitcher>();
    DebugSettingsRepositoryImpl repository(AppPreferences::createInMemory(),
                                           ApiBaseUrlSwitcher::resetToPrimaryHook(shared));
    shared->setActiveUrl(fallback);
    // With no stored flavor the hook is not called, so index 1 survives.
    EXPECT_FALSE(repository.fetchServerFlavor());  // nothing stored: the switcher stays
    EXPECT_EQ(shared->index(), 1);
    EXPECT_TRUE(test::await(repository.updateServerFlavor(Flavor::production)));
    EXPECT_EQ(shared->index(), 0);
    shared->setActiveUrl(fallback);
    // Reading back a stored flavor also runs the hook, which is why the index set just before
    // drops to 0.
    EXPECT_EQ(repository.fetchServerFlavor(), Flavor::production);
    EXPECT_EQ(shared->index(), 0);
    // The hook outliving the switcher does nothing.
    auto hook = ApiBaseUrlSwitcher::resetToPrimaryHook(shared);
    shared.reset();
    // The switcher was released on the previous line, so this call must be harmless.
    hook();
}
