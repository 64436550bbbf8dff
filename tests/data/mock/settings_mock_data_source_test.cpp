/*
 * Tests the settings mock data source over in-memory preferences. The data source parses its JSON
 * payloads into models when it is constructed, either the defaults or a SettingsMockPayloads that
 * a test has edited, so a bad payload throws from the constructor after two log entries. Reads
 * return the prebuilt models through coroutines and each one logs a mock report. Writes either
 * change the preferences, as for the new password and account deletion, or report success and keep
 * nothing.
 */
#include <gtest/gtest.h>

#include "data/mock/settings_mock_data_source.h"
#include "data/network/mappers/json_readers.h"
#include "data/storage/storage_test_support.h"
#include "support/test_support.h"

using json = nlohmann::ordered_json;

namespace {

class SettingsMockTest : public ::testing::Test {
protected:
    void SetUp() override { appLogger().clearHistory(); }

    template <typename T>
    static T await(QCoro::Task<T> task) {
        return test::await(std::move(task));
    }

    // A fresh in-memory store per test, so writes made by the mock cannot leak between tests.
    std::shared_ptr<AppPreferences> preferences = AppPreferences::createInMemory();
};

}  // namespace

TEST_F(SettingsMockTest, ThePayloadsBuildTheModelsOnce) {
    SettingsMockDataSource mock(preferences);
    // The language is expected empty even though the payload holds "ru", so the model does not
    // take that value.
    const SettingsModel allOn{.isNotifyAutorenewal = true,
                              .isNotifyNewOrder = true,
                              .isNotifyExpiringProxies = true,
                              .isNotifyNewTicketReply = true,
                              .language = QString()};
    EXPECT_EQ(await(mock.fetchSettingsUser()).value(), allOn);
    // A second read gives an equal model, and it logs a second report.
    EXPECT_EQ(await(mock.fetchSettingsUser()).value(), allOn);
    EXPECT_EQ(await(mock.fetchUser()).value().id, 1);

    // The limit is not applied: all five sample tags come back, and isNext is false.
    const auto tags = await(mock.fetchTags(QueryMap{{"limit", 1}})).value();
    EXPECT_FALSE(tags.isNext);
    QList<TagsColor> colours;
    for (const TagsModel &tag : tags.items) colours << tag.color;
    EXPECT_EQ(colours, (QList<TagsColor>{TagsColor::blue, TagsColor::orange, TagsColor::green, TagsColor::blue,
                                         TagsColor::red}));
    const auto accessIps = await(mock.fetchAccessIp(QueryMap::object())).value();
    // Five access IPs come back; the fifth is named "5".
    ASSERT_EQ(accessIps.items.size(), 5);
    EXPECT_EQ(accessIps.items.at(4).name, QStringLiteral("5"));
    // Eight FAQ entries, matching the eight in the payload's data array.
    EXPECT_EQ(await(mock.fetchFAQ(QueryMap{{"lang", "en"}})).value().size(), 8);

    // Each of the five reads logged its mock report (the settings twice).
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("DESCRIPTION: Fetch settings")), 2);
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("METHOD: fetchFAQ")), 1);
}

TEST_F(SettingsMockTest, ThePayloadsAreParsedOnceAndKeepTheirKeyOrder) {
    // Same address on each call, so the payload is parsed only once.
    EXPECT_EQ(&SettingsMockData::successSettingsModel(), &SettingsMockData::successSettingsModel());
    const json &settings = SettingsMockData::successSettingsModel();
    EXPECT_EQ(settings.begin().key(), "notify_autorenewal_failed_email");
    EXPECT_EQ(settings["language"], "ru");
    EXPECT_EQ(SettingsMockData::successFAQModel()["data"].size(), 8u);
}

TEST_F(SettingsMockTest, ABrokenPayloadLogsTwoErrorsAndTheMockIsNotBuilt) {
    SettingsMockPayloads payloads;
    // An unknown colour name makes the tag reader throw NoElementError, which the check catches as
    // std::logic_error.
    payloads.tags["data"][2]["color"] = "purple";
    EXPECT_THROW(SettingsMockDataSource(preferences, payloads), std::logic_error);
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("Error while creating SettingsDataSource: No element")), 1);
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("Stack trace: NoElementError")), 1);

    SettingsMockPayloads wrongType;
    // An id given as a string instead of a number throws JsonTypeError.
    wrongType.user["id"] = "1";
    EXPECT_THROW(SettingsMockDataSource(preferences, wrongType), JsonTypeError);
    // The count is cumulative: one entry for each of the two failed constructions.
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("Error while creating SettingsDataSource: ")), 2);
}

TEST_F(SettingsMockTest, ChangesGoToThePreferencesOnly) {
    SettingsMockDataSource mock(preferences);
    // Stores an access token first, so that deleteAccount clearing it can be seen.
    ASSERT_TRUE(await(preferences->saveAccessToken(QStringLiteral("access"))));
    // The new password is stored under the newPasswordUser key; a non-string password throws out
    // of the task instead.
    EXPECT_TRUE(await(mock.updatePassword(BodyMap{{"password", "new-one"}})).value());
    EXPECT_EQ(await(preferences->get(AppPreferences::Keys::newPasswordUser)), QStringLiteral("new-one"));
    EXPECT_THROW(await(mock.updatePassword(BodyMap{{"password", 5}})), JsonTypeError);

    EXPECT_TRUE(await(mock.deleteAccount()).value());
    EXPECT_EQ(await(preferences->accessToken()), QString());

    // Each of these six writes reports success without keeping anything.
    for (auto result :
         {await(mock.createTags(BodyMap::object())), await(mock.deleteTags(1)),
          await(mock.createAccessIp(BodyMap::object())), await(mock.deleteAccessIp(1)),
          await(mock.changeProtocol(QStringLiteral("SOCKS5"))), await(mock.changeFlagPushNotification(true))})
        EXPECT_TRUE(result.value());
    // Despite the changes above, the protocol still reads as "HTTP(S)" and the push flag reads
    // false.
    EXPECT_EQ(await(mock.fetchProtocol()).value(), QStringLiteral("HTTP(S)"));
    EXPECT_FALSE(await(mock.fetchFlagPushNotification()).value());
    EXPECT_EQ(preferences->protocol(), QStringLiteral("HTTP(S)"));
}

TEST_F(SettingsMockTest, TheToolsAnswerWithFixedResults) {
    SettingsMockDataSource mock(preferences);
    // Each result echoes the host and turns the port string into a number, for example "8080" into
    // 8080. Validity, a latency of 140 ms, high anonymity and the http protocol are fixed values.
    const auto checked =
        await(mock.checkProxy({CheckProxyModel{.host = QStringLiteral("10.0.0.1"), .port = QStringLiteral("8080")},
                               CheckProxyModel{.host = QStringLiteral("h"), .port = QStringLiteral("1")}}))
            .value();
    ASSERT_EQ(checked.size(), 2);
    EXPECT_EQ(checked[0].host, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(checked[0].port, 8080);
    EXPECT_TRUE(checked[0].valid);
    EXPECT_EQ(checked[0].latency, std::chrono::milliseconds(140));
    EXPECT_EQ(checked[0].anonymity, ProxyAnonymityLevel::high);
    EXPECT_EQ(checked[0].protocol, TypeProxyEnum::http);
    // A port that is not numeric throws std::invalid_argument out of the task.
    EXPECT_THROW(await(mock.checkProxy({CheckProxyModel{.host = QStringLiteral("h"), .port = QStringLiteral("x")}})),
                 std::invalid_argument);

    // One result per proxy, with a ping of -1 and a download of zero.
    const auto speeds = await(mock.checkSpeed({ProxyModel{}}, TypeProxyEnum::http)).value();
    ASSERT_EQ(speeds.size(), 1);
    EXPECT_EQ(speeds[0].ping, -1);
    EXPECT_EQ(speeds[0].download, 0.0);
}
