/*
 * Tests the developer service against the real JSON preference file with an in-memory key store.
 * The service is rebuilt over the same folder to act as a restart. The tests cover the build
 * defaults, which settings come back after a restart, and how a stored server flavor is applied at
 * start and by switching. They also cover how failed writes reach the caller as exceptions, and in
 * which part of the storage the mock password is kept.
 */
#include "universal_app_tavrinor/app/logic/debug/debug_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/storage/fake_secret_key_store.h"
#include "data/storage/preference/app_preferences.h"
#include "data/storage/preference/json_preference_store.h"
#include "data/storage/repositories/debug_settings_repository_impl.h"
#include "data/storage/storage_test_support.h"
#include "shared/build_config.h"
#include "shared/env_constants.h"
#include "support/test_support.h"

namespace {

using Keys = AppPreferences::Keys;

// The developer service over the real preference file (with an in-memory
// keychain), opened again from the file for a "restart".
class DebugServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // EnvConstants is process-wide state, so it is reset first; otherwise a flavor set by an
        // earlier test would carry over.
        EnvConstants::resetForTesting();
        restart();
    }
    void TearDown() override {
        service.reset();
        EnvConstants::resetForTesting();
    }

    // A new service over the same preference files, as at the next start.
    void restart() {
        service.reset();
        preferences.reset();
        // The same FakeSecretKeyStore is kept across restarts, so values stored in the encrypted
        // part can be read back.
        preferences = std::make_shared<AppPreferences>(JsonPreferenceStore::open(folder.filePath()), keys);
        // The callback counts base URL resets, which the flavor tests compare with the number they
        // expect.
        auto repository = std::make_shared<DebugSettingsRepositoryImpl>(preferences, [this] { ++baseUrlResets; });
        service = std::make_shared<DebugService>(
            DebugService::UseCases{std::make_shared<FetchDebugSettingsUseCase>(repository),
                                   std::make_shared<UpdateDebugSettingsUseCase>(repository)});
        test::await(service->fetchDebugSettings());  // what the constructor started
    }

    storage_test::PreferenceFolder folder;
    std::shared_ptr<FakeSecretKeyStore> keys = std::make_shared<FakeSecretKeyStore>();
    std::shared_ptr<AppPreferences> preferences;
    std::shared_ptr<DebugService> service;
    int baseUrlResets = 0;
};

TEST_F(DebugServiceTest, StartsFromTheBuildDefaults) {
    // With nothing stored, every value comes from the build: the current env flavor, all switches
    // off, and the mock endpoint from BuildConfig with ports 63072 and 63073.
    EXPECT_EQ(service->serverFlavor(), EnvConstants::flavor());
    EXPECT_FALSE(service->isEnabled());
    EXPECT_FALSE(service->isSingBoxLogsEnabled());
    EXPECT_FALSE(service->useMockEndpoint());
    EXPECT_EQ(service->mockIp(), BuildConfig::mockEndpointIp());
    EXPECT_EQ(service->mockPortHttp(), 63072);
    EXPECT_EQ(service->mockPortSocks5(), 63073);
    EXPECT_EQ(service->mockUsername(), BuildConfig::mockEndpointUsername());
    EXPECT_EQ(service->mockPassword(), BuildConfig::mockEndpointPassword());
}

TEST_F(DebugServiceTest, EverythingButTheDebugViewSwitchComesBackAfterARestart) {
    test::await(service->updateIsEnabled(true));
    test::await(service->updateSingBoxLogsEnabled(true));
    test::await(service->updateUseMockEndpoint(true));
    test::await(service->updateMockData(QStringLiteral("10.1.2.3"), 8080, 1080, QStringLiteral("dev"),
                                        QStringLiteral("Mock-Secret-42")));
    test::await(service->switchToOppositeServer());
    // Switching flips to the other flavor; switched records which one that is.
    const Flavor switched = service->serverFlavor();
    EXPECT_TRUE(service->isSingBoxLogsEnabled());

    EnvConstants::resetForTesting();  // a new process starts from the build's flavor
    restart();
    // The stored flavor is applied only when fetchServerFlavor is called, so the test calls it
    // after the restart.
    service->fetchServerFlavor();
    EXPECT_EQ(service->serverFlavor(), switched);
    EXPECT_EQ(EnvConstants::flavor(), switched);
    EXPECT_TRUE(service->isEnabled());
    // Sing-box logs come back off even though they were on before the restart; every other value
    // returns.
    EXPECT_FALSE(service->isSingBoxLogsEnabled());
    EXPECT_TRUE(service->useMockEndpoint());
    EXPECT_EQ(service->mockIp(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(service->mockPortHttp(), 8080);
    EXPECT_EQ(service->mockPortSocks5(), 1080);
    EXPECT_EQ(service->mockUsername(), QStringLiteral("dev"));
    EXPECT_EQ(service->mockPassword(), QStringLiteral("Mock-Secret-42"));
    // The mock password lives only in the encrypted part.
    EXPECT_FALSE(folder.fileText().contains("Mock-Secret-42"));
}

TEST_F(DebugServiceTest, TheStoredFlavorIsAppliedAtStartOnlyWhenItNamesAFlavor) {
    struct Case {
        std::optional<QString> stored;
        Flavor build;
        Flavor expected;
        int resets;
    };
    // Only the exact names "develop" and "production" replace the build flavor, and each
    // replacement causes one base URL reset. No stored value, "staging", or "Develop" with a
    // capital letter all leave the build flavor in place with no reset.
    const Case cases[] = {
        {std::nullopt, Flavor::production, Flavor::production, 0},
        {QStringLiteral("staging"), Flavor::develop, Flavor::develop, 0},
        {QStringLiteral("Develop"), Flavor::production, Flavor::production, 0},
        {QStringLiteral("develop"), Flavor::production, Flavor::develop, 1},
        {QStringLiteral("production"), Flavor::develop, Flavor::production, 1},
    };
    for (const Case &c : cases) {
        const std::string label = c.stored.value_or(QStringLiteral("(none)")).toStdString();
        // Writes the raw string straight into the plain part under the key's stored name.
        if (c.stored)
            ASSERT_TRUE(
                test::await(preferences->plainStore()->setString(Keys::debugServerFlavor.storedName(), *c.stored)));
        else
            ASSERT_TRUE(test::await(preferences->remove(Keys::debugServerFlavor)));
        // The build flavor is set before the restart, so the new service starts from it.
        EnvConstants::setFlavor(c.build);
        restart();
        // Cleared after the restart, so only resets caused by fetchServerFlavor are counted.
        baseUrlResets = 0;
        service->fetchServerFlavor();
        EXPECT_EQ(service->serverFlavor(), c.expected) << label;
        EXPECT_EQ(EnvConstants::flavor(), c.expected) << label;
        EXPECT_EQ(baseUrlResets, c.resets) << label;
    }
}

TEST_F(DebugServiceTest, TwoSwitchesReturnToTheFirstFlavorAndEachIsStored) {
    EnvConstants::setFlavor(Flavor::production);
    restart();
    service->fetchServerFlavor();
    // From production, the first switch goes to develop and the second goes back to production.
    // Each switch stores the flavor's name and resets the base URL once.
    for (const Flavor expected : {Flavor::develop, Flavor::production}) {
        baseUrlResets = 0;
        test::await(service->switchToOppositeServer());
        EXPECT_EQ(service->serverFlavor(), expected);
        EXPECT_EQ(EnvConstants::flavor(), expected);
        EXPECT_EQ(preferences->debugServerFlavor(), flavorName(expected));
        EXPECT_EQ(baseUrlResets, 1);
    }
}

TEST_F(DebugServiceTest, AFlavorThatCannotBeStoredThrowsAndStays) {
    EnvConstants::setFlavor(Flavor::production);
    restart();
    // breakWrites makes the preference folder refuse writes, so storing the flavor fails.
    folder.breakWrites();
    try {
        test::await(service->switchToOppositeServer());
        ADD_FAILURE() << "no error";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "Server environment was not saved");
    }
    folder.repairWrites();
    // After the failed store, neither the service's flavor nor the process flavor changed, and no
    // reset happened.
    EXPECT_EQ(service->serverFlavor(), Flavor::production);
    EXPECT_EQ(EnvConstants::flavor(), Flavor::production);
    EXPECT_EQ(baseUrlResets, 0);
}

TEST_F(DebugServiceTest, MockDataWithoutPortsKeepsThemAndResetStoresTheDefaults) {
    test::await(service->updateMockData(QStringLiteral("10.0.0.1"), 81, 82, QStringLiteral("a"), QStringLiteral("b")));
    // Passing nullopt for both ports keeps the stored 81 and 82, while the address and credentials
    // are replaced.
    test::await(service->updateMockData(QStringLiteral("10.0.0.2"), std::nullopt, std::nullopt, QStringLiteral("c"),
                                        QStringLiteral("d")));
    EXPECT_EQ(service->mockPortHttp(), 81);
    EXPECT_EQ(service->mockPortSocks5(), 82);
    EXPECT_EQ(test::await(preferences->debugSettings()),
              (DebugSettingsModel{false, false, QStringLiteral("10.0.0.2"), 81, 82, QStringLiteral("c"),
                                  QStringLiteral("d")}));

    // The reset stores the BuildConfig address and credentials together with ports 63072 and
    // 63073, and the service reads them back.
    test::await(service->resetMockToDefaults());
    const DebugSettingsModel defaults{false,
                                      false,
                                      BuildConfig::mockEndpointIp(),
                                      63072,
                                      63073,
                                      BuildConfig::mockEndpointUsername(),
                                      BuildConfig::mockEndpointPassword()};
    EXPECT_EQ(test::await(preferences->debugSettings()), defaults);
    EXPECT_EQ(service->mockIp(), defaults.mockIp);
    EXPECT_EQ(service->mockPortHttp(), 63072);
}

TEST_F(DebugServiceTest, AMockPasswordStoredInThePlainPartByAnOlderVersionIsStillRead) {
    // A mock password is written into the plain part instead of the encrypted one.
    ASSERT_TRUE(test::await(
        preferences->plainStore()->setString(Keys::debugMockPassword.storedName(), QStringLiteral("Old-Plain-Pw"))));
    restart();
    EXPECT_EQ(service->mockPassword(), QStringLiteral("Old-Plain-Pw"));
    EXPECT_FALSE(folder.fileText().contains("Old-Plain-Pw"));  // moved into the encrypted part
}

TEST_F(DebugServiceTest, AFailingWriteLeavesTheValueChangedAndReachesTheCaller) {
    folder.breakWrites();
    // Returns the runtime_error's message, or "<stored>" when the task completes without throwing.
    const auto failureOf = [](QCoro::Task<void> task) -> std::string {
        try {
            test::await(std::move(task));
        } catch (const std::runtime_error &e) {
            return e.what();
        }
        return "<stored>";
    };
    // With writes broken, each update throws "Developer settings were not saved", yet the
    // service's in-memory value still changes.
    EXPECT_EQ(failureOf(service->updateIsEnabled(true)), "Developer settings were not saved");
    EXPECT_EQ(failureOf(service->updateMockData(QStringLiteral("10.0.0.3"), 81, 82, QStringLiteral("u"),
                                                QStringLiteral("Unsaved-Mock-Pw"))),
              "Developer settings were not saved");
    folder.repairWrites();
    EXPECT_TRUE(service->isEnabled());  // for this run
    EXPECT_EQ(service->mockIp(), QStringLiteral("10.0.0.3"));

    // Every write stored: no error, and the values come back at the next start.
    EXPECT_EQ(failureOf(service->updateIsEnabled(true)), "<stored>");
    restart();
    EXPECT_TRUE(service->isEnabled());
    EXPECT_EQ(service->mockIp(), QStringLiteral("10.0.0.3"));
}

TEST_F(DebugServiceTest, AnEmptyMockPasswordIsStoredAsTheDefaultAlsoWhenNoneWasStored) {
    // An empty password does not throw, and after a restart it reads as the BuildConfig default.
    EXPECT_NO_THROW(
        test::await(service->updateMockData(QStringLiteral("10.0.0.4"), 81, 82, QStringLiteral("u"), QString())));
    restart();
    EXPECT_EQ(service->mockIp(), QStringLiteral("10.0.0.4"));
    EXPECT_EQ(service->mockPassword(), BuildConfig::mockEndpointPassword());
}

}  // namespace
