/*
 * Checks the debug settings repository against real preference storage from LocalStorageFixture.
 * The stored server flavor is parsed only from exact lower-case names. Each flavor that is read
 * back, and each successful flavor write, calls the reset callback once, and the fixture counts
 * those calls in resets. Developer settings fall back to fixed defaults when nothing is stored and
 * survive a reopen of the stores.
 */
#include "data/storage/repositories/debug_settings_repository_impl.h"

#include "data/storage/repositories/local_storage_fixture.h"
#include "support/test_support.h"

namespace {

using Keys = AppPreferences::Keys;

class DebugSettingsRepositoryTest : public LocalStorageFixture {
protected:
    // Builds a fresh repository on every call over the shared preferences; the lambda is its reset
    // hook, so each reset it performs adds one to resets.
    DebugSettingsRepositoryImpl repository() {
        return DebugSettingsRepositoryImpl(preferences, [this] { ++resets; });
    }
    int resets = 0;
};

TEST_F(DebugSettingsRepositoryTest, AStoredFlavorIsReadBackAndResetsTheBaseUrl) {
    struct Case {
        std::optional<QString> stored;
        std::optional<Flavor> expected;
    };
    // Each case writes its name before reading, and the case without a value runs first, before
    // any write, so it sees no key at all; 'Production' and 'staging' show that matching is
    // case-sensitive and unknown names give no flavor.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral("production"), Flavor::production},
        {QStringLiteral("develop"), Flavor::develop},
        {QStringLiteral("Production"), std::nullopt},
        {QStringLiteral("staging"), std::nullopt},
    };
    for (const auto &c : cases) {
        if (c.stored) {
            ASSERT_TRUE(test::await(plain->setString(Keys::debugServerFlavor.storedName(), *c.stored)));
        }
        resets = 0;
        EXPECT_EQ(repository().fetchServerFlavor(), c.expected) << c.stored.value_or("(none)").toStdString();
        // A reset happens only when a flavor is actually returned: 'develop' gives one reset,
        // 'staging' gives none.
        EXPECT_EQ(resets, c.expected ? 1 : 0) << c.stored.value_or("(none)").toStdString();
    }
}

TEST_F(DebugSettingsRepositoryTest, StoringAFlavorResetsTheBaseUrlOnlyWhenStored) {
    EXPECT_TRUE(test::await(repository().updateServerFlavor(Flavor::develop)));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(plain->getString(Keys::debugServerFlavor.storedName()), QStringLiteral("develop"));

    // With the preference folder replaced by a file the write fails, updateServerFlavor yields
    // false and resets stays at 1, so the reset follows only a stored flavor.
    prefFolder.breakWrites();
    EXPECT_FALSE(test::await(repository().updateServerFlavor(Flavor::production)));
    EXPECT_EQ(resets, 1);
    prefFolder.repairWrites();
}

TEST_F(DebugSettingsRepositoryTest, DeveloperSettingsRoundTrip) {
    const auto defaults = test::await(repository().fetchDebugSettings());
    // With nothing stored the mock ports come back as these fixed defaults and both switches are
    // off.
    EXPECT_EQ(defaults.mockPortHttp, 63072);
    EXPECT_EQ(defaults.mockPortSocks5, 63073);
    EXPECT_FALSE(defaults.isEnabled);
    EXPECT_FALSE(defaults.useMockEndpoint);
    const DebugSettingsModel settings{
        true, false, QStringLiteral("127.0.0.2"), 8080, 1080, QStringLiteral("u"), QStringLiteral("p-secret")};
    test::await(repository().updateDebugSettings(settings));
    // Reading after a reopen loads from the files, so equality shows the settings were persisted
    // and not only held in memory.
    reopen();
    EXPECT_EQ(test::await(repository().fetchDebugSettings()), settings);
}

}  // namespace
