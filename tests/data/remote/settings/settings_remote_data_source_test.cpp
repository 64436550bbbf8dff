/*
 * Drives the settings repository and data source through AccountStack, with its primary and
 * fallback fake backends and its stored preferences. Tag and access-IP pages set isNext only when
 * the answer holds as many items as the limit, and any malformed element fails the whole list with
 * kind unknown. Create and delete calls are checked for their method, path, query and body, and
 * the help answer is flattened category by category. The protocol, the push flag and the
 * notification settings are read and written without the backend. A password change updates the
 * password later re-logins send only once the backend accepts it, and still succeeds when storing
 * it fails.
 */
#include <gtest/gtest.h>

#include "data/remote/account_test_stack.h"
#include "tests/fixtures/fake_backend/public_services.h"
#include "tests/fixtures/proxy_peers/proxy_peer.h"

using namespace accounttest;
using fake::FakeRoute;

namespace {

// Full paths under the API prefix, compared directly against the recorded request paths.
const QString kTags = api(QStringLiteral("/tags"));
const QString kAccessIps = api(QStringLiteral("/accessips"));
const QString kFaq = api(QStringLiteral("/faq"));
const QString kSetPassword = api(QStringLiteral("/set-password"));

// Builds count valid tag records with ids 1 to count, all of one colour, so only the count varies
// between cases.
json tags(int count, const char *color = "blue") {
    json list = json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"color", color}, {"value", "tag " + std::to_string(i)}, {"id", i}});
    return list;
}

class SettingsTest : public AccountStack {
protected:
    void SetUp() override {
        AccountStack::SetUp();
        // Each test starts with an access token stored, so every request carries it as a Bearer
        // header.
        ASSERT_TRUE(await(preferences->saveAccessToken(kAccess)));
    }
};

}  // namespace

TEST_F(SettingsTest, ATagPageIsFullWhenItHoldsAsManyTagsAsTheLimit) {
    struct Case {
        const char *name;
        QueryMap query;
        int answered;
        bool isNext;
    };
    // A page is full when its size equals the limit, which is 100 when the query has none: 100 of
    // 100 and 50 of 50 give true, while 99 of 100 and 49 of 50 give false.
    const std::vector<Case> cases = {
        {"100 without a limit", QueryMap::object(), 100, true},
        {"99 without a limit", QueryMap::object(), 99, false},
        {"50 with limit 50", QueryMap{{"limit", 50}, {"offset", 0}}, 50, true},
        {"49 with limit 50", QueryMap{{"limit", 50}, {"offset", 50}}, 49, false},
    };
    for (const auto &c : cases) {
        // The route is replaced on each pass while recorded requests accumulate, so the third
        // recorded request belongs to the "limit 50" case.
        primary.route("GET", kTags, FakeRoute::json(200, tags(c.answered)));
        const auto page = await(settings->fetchTags(c.query));
        ASSERT_TRUE(page.isSuccess()) << c.name;
        EXPECT_EQ(page.value().items.size(), c.answered) << c.name;
        EXPECT_EQ(page.value().isNext, c.isNext) << c.name;
    }
    // The query goes out as it came.
    EXPECT_EQ(primary.requests().at(2).rawQuery, QStringLiteral("limit=50&offset=0"));
    // The token saved in SetUp is the one that goes out as the Bearer header.
    EXPECT_EQ(primary.requests().at(2).header("authorization"), "Bearer " + kAccess.toUtf8());
}

TEST_F(SettingsTest, TagsMapTheirColourExactlyAndOneUnknownColourFailsTheList) {
    primary.route("GET", kTags, FakeRoute::json(200, json::array({{{"color", "blue"}, {"value", "a"}, {"id", 3}}})));
    const auto page = await(settings->fetchTags(QueryMap::object()));
    ASSERT_TRUE(page.isSuccess());
    EXPECT_EQ(page.value().items,
              (QList<TagsModel>{{.id = 3, .value = QStringLiteral("a"), .color = TagsColor::blue}}));

    // One bad element, whether a capitalised or missing colour, a text id or a non-object, fails
    // the whole list rather than yielding a partial page; so does an object in place of a list.
    const std::vector<std::pair<const char *, json>> failing = {
        {"capitalised colour", json::array({{{"color", "blue"}, {"id", 1}}, {{"color", "Blue"}, {"id", 2}}})},
        {"no colour", json::array({{{"value", "a"}, {"id", 1}}})},
        {"an id as text", json::array({{{"color", "red"}, {"id", "1"}}})},
        {"an element that is no object", json::array({1})},
        {"an object instead of a list", json{{"data", tags(1)}}},
    };
    for (const auto &[name, answer] : failing) {
        primary.route("GET", kTags, FakeRoute::json(200, answer));
        const auto failed = await(settings->fetchTags(QueryMap::object()));
        ASSERT_TRUE(failed.isFailure()) << name;
        EXPECT_EQ(failed.error()->kind(), RemoteExceptionKind::unknown) << name;
    }

    primary.route("GET", kTags, FakeRoute::json(200, tags(2)));
    // The answer is valid here, yet a limit given as text fails the call with the shared unknown
    // constant.
    const auto badLimit = await(settings->fetchTags(QueryMap{{"limit", "2"}}));
    ASSERT_TRUE(badLimit.isFailure());
    EXPECT_EQ(badLimit.error(), RemoteExceptions::unknown());
}

TEST_F(SettingsTest, AccessIpsWithoutNameOrIdTakeTheDefaults) {
    // The first entry has neither a name nor an id, so the mapper's defaults of an empty name and
    // 0 must show up.
    primary.route("GET", kAccessIps,
                  FakeRoute::json(200, json::array({{{"value", "10.0.0.1"}},
                                                    {{"value", "10.0.0.0/24"}, {"name", "office"}, {"id", 4}}})));
    // The query goes out in its own key order; two items against a limit of 100 mean there is no
    // next page.
    const auto page = await(settings->fetchAccessIp(QueryMap{{"limit", 100}, {"offset", 0}, {"query", "10.0"}}));
    ASSERT_TRUE(page.isSuccess());
    EXPECT_EQ(
        page.value().items,
        (QList<AccessIpModel>{{.id = 0, .name = QString(), .value = QStringLiteral("10.0.0.1")},
                              {.id = 4, .name = QStringLiteral("office"), .value = QStringLiteral("10.0.0.0/24")}}));
    EXPECT_FALSE(page.value().isNext);
    EXPECT_EQ(primary.requests().first().rawQuery, QStringLiteral("limit=100&offset=0&query=10.0"));
}

TEST_F(SettingsTest, CreatingAndDeletingSendTheShapesTheBackendExpects) {
    // The fallback route answers every path with 200 and an empty object, so each of the five
    // calls below yields true.
    primary.setFallback(FakeRoute::json(200, json::object()));
    EXPECT_TRUE(await(settings->createTags(BodyMap{{"value", "work"}, {"color", "blue"}})).value());
    EXPECT_TRUE(await(settings->createAccessIp(BodyMap{{"value", "10.1.1.1"}, {"name", ""}})).value());
    EXPECT_TRUE(await(settings->deleteAccessIp(42)).value());
    EXPECT_TRUE(await(settings->deleteTags(7)).value());
    EXPECT_TRUE(await(settings->deleteAccount()).value());

    const auto requests = primary.requests();
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path, kTags);
    // A single created tag is sent as a one-element JSON array, with its keys in the order the
    // BodyMap gave them.
    EXPECT_EQ(requests[0].body, QByteArray(R"([{"value":"work","color":"blue"}])"));
    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[1].path, kAccessIps);
    // An empty name is sent as an empty string, not dropped.
    EXPECT_EQ(requests[1].body, QByteArray(R"([{"value":"10.1.1.1","name":""}])"));
    EXPECT_EQ(requests[2].method, "DELETE");
    // A delete carries the id twice: as the last path segment and as a query parameter.
    EXPECT_EQ(requests[2].path, api(QStringLiteral("/accessips/42")));
    EXPECT_EQ(requests[2].rawQuery, QStringLiteral("accessip_id=42"));
    EXPECT_EQ(requests[3].method, "DELETE");
    EXPECT_EQ(requests[3].path, api(QStringLiteral("/tags/7")));
    EXPECT_EQ(requests[3].rawQuery, QStringLiteral("tag_id=7"));
    EXPECT_EQ(requests[4].method, "POST");
    // Deleting the account does not call DELETE; it posts to the deletion-link path.
    EXPECT_EQ(requests[4].path, api(QStringLiteral("/send-deletion-link")));

    // A 404 with a detail body surfaces as kind serverDefined, not unknown.
    primary.setFallback(FakeRoute::json(404, {{"detail", "Not found."}}));
    const auto missing = await(settings->deleteTags(8));
    ASSERT_TRUE(missing.isFailure());
    EXPECT_EQ(missing.error()->kind(), RemoteExceptionKind::serverDefined);
}

TEST_F(SettingsTest, TheHelpListIsEveryEntryOfEveryCategoryInOrder) {
    // Two categories hold five entries; the fifth entry has no id.
    const json answer = {
        {"categories",
         {{{"title", "Account"},
           {"entries", {{{"id", 1}, {"title", "q1"}, {"content", "<p>a1</p>"}}, {{"id", 2}, {"title", "q2"}}}}},
          {{"title", "Proxies"},
           {"entries", {{{"id", 3}, {"title", "q3"}}, {{"id", 4}, {"title", "q4"}}, {{"title", "q5"}}}}}}}};
    primary.route("GET", kFaq, FakeRoute::json(200, answer));
    const auto faq = await(settings->fetchFAQ(QueryMap{{"lang", "en"}, {"key", "tavrinor_faq"}}));
    ASSERT_TRUE(faq.isSuccess());
    // Entries are concatenated category by category, each in its own order, so the flat list has
    // five items.
    ASSERT_EQ(faq.value().size(), 5);
    EXPECT_EQ(faq.value().first(),
              (FAQModel{.id = 1, .titleQustion = QStringLiteral("q1"), .titleAnswer = QStringLiteral("<p>a1</p>")}));
    QStringList questions;
    for (const FAQModel &entry : faq.value()) questions << entry.titleQustion;
    EXPECT_EQ(questions, (QStringList{"q1", "q2", "q3", "q4", "q5"}));
    // The entry without an id maps to 0.
    EXPECT_EQ(faq.value().last().id, 0);
    EXPECT_EQ(primary.requests().first().rawQuery, QStringLiteral("lang=en&key=tavrinor_faq"));

    // Each structural break in the answer fails the call with kind unknown.
    const std::vector<std::pair<const char *, json>> failing = {
        {"no categories", json{{"entries", json::array()}}},
        {"a category without entries", json{{"categories", {{{"entries", json::array()}}, {{"title", "x"}}}}}},
        {"entries that are no list", json{{"categories", {{{"entries", {{"id", 1}}}}}}}},
        {"an entry that is no object", json{{"categories", {{{"entries", {"q"}}}}}}},
        {"a list instead of an object", json::array()},
    };
    for (const auto &[name, body] : failing) {
        primary.route("GET", kFaq, FakeRoute::json(200, body));
        const auto failed = await(settings->fetchFAQ(QueryMap::object()));
        ASSERT_TRUE(failed.isFailure()) << name;
        EXPECT_EQ(failed.error()->kind(), RemoteExceptionKind::unknown) << name;
    }
}

TEST_F(SettingsTest, TheUserIsReadAndMapped) {
    // An id sent as 12.0 is accepted as the integer 12.
    primary.route("GET", api(QStringLiteral("/user")),
                  FakeRoute::json(200, {{"email", "a@example.com"}, {"id", 12.0}}));
    const auto user = await(settings->fetchUser());
    ASSERT_TRUE(user.isSuccess());
    EXPECT_EQ(user.value(), (UserModel{.id = 12, .email = QStringLiteral("a@example.com")}));

    primary.route("GET", api(QStringLiteral("/user")), FakeRoute::json(200, json::object()));
    // An empty object maps to the default user instead of failing.
    EXPECT_EQ(await(settings->fetchUser()).value(), UserModel{});
}

TEST_F(SettingsTest, TheProtocolAndTheNotificationFlagAreKeptLocally) {
    const auto initial = await(settings->fetchProtocol());
    ASSERT_TRUE(initial.isSuccess());
    // With nothing stored, the protocol reads as "HTTP(S)".
    EXPECT_EQ(initial.value(), QStringLiteral("HTTP(S)"));
    EXPECT_TRUE(await(settings->changeProtokol(QStringLiteral("SOCKS5"))).value());
    EXPECT_EQ(await(settings->fetchProtocol()).value(), QStringLiteral("SOCKS5"));
    // Reopening the preferences shows the change was written to storage, not only cached.
    EXPECT_EQ(reopenedPreferences()->protocol(), QStringLiteral("SOCKS5"));

    EXPECT_FALSE(await(settings->fetchFlagPushNotification()).value());
    EXPECT_TRUE(await(settings->changeFlagPushNotification(true)).value());
    EXPECT_TRUE(await(settings->fetchFlagPushNotification()).value());
    // Neither backend saw a request, so these values never leave the device.
    EXPECT_EQ(primary.requestCount() + fallback.requestCount(), 0);
}

TEST_F(SettingsTest, TheNotificationSettingsComeFromTheMockEvenWithTheBackendDown) {
    // With both backends closed, a success here shows the answer needs no network.
    primary.close();
    fallback.close();
    for (int call = 0; call < 2; ++call) {
        // Both calls must give the same fixed values.
        const auto result = await(settings->fetchSettingsUser(true));
        ASSERT_TRUE(result.isSuccess());
        EXPECT_EQ(result.value(), (SettingsModel{.isNotifyAutorenewal = true,
                                                 .isNotifyNewOrder = true,
                                                 .isNotifyExpiringProxies = true,
                                                 .isNotifyNewTicketReply = true,
                                                 .language = QString()}));
    }
    // Called directly on the data source without an argument, the fetch throws std::logic_error
    // rather than returning a failure.
    EXPECT_THROW(await(settingsSource->fetchSettingsUser()), std::logic_error);
}

// The two network tools through the repository: a list in, one entry per
// proxy out, without the backend.
TEST_F(SettingsTest, TheProxyCheckAndTheSpeedTestAnswerThroughTheRepository) {
    // The public-service routes are attached to the primary backend, and the IP echo host is
    // pointed at it for this scope.
    new fake::PublicServices(primary);
    const test::ScopedEnv echo("TAVRINOR_IP_ECHO_HOST", primary.hostPort());
    QString error;
    // A real SOCKS peer serves as the working proxy, while the free local port, with nothing
    // listening, serves as the dead one.
    const auto socks = fake::ProxyPeer::microsocks(std::nullopt, &error);
    ASSERT_TRUE(socks) << error.toStdString();
    const quint16 down = test::freeLocalPort();
    const auto check = await(settings->checkProxy(
        {CheckProxyModel{.host = QStringLiteral("127.0.0.1"), .port = QString::number(socks->port())},
         CheckProxyModel{.host = QStringLiteral("127.0.0.1"), .port = QString::number(down)}}));
    ASSERT_TRUE(check.isSuccess());
    ASSERT_EQ(check.value().size(), 2);
    EXPECT_TRUE(check.value()[0].valid);
    // The live peer is identified as SOCKS.
    EXPECT_EQ(check.value()[0].protocol, TypeProxyEnum::socks);
    EXPECT_FALSE(check.value()[1].valid);
    // The failing entry still reports the port it was asked about.
    EXPECT_EQ(check.value()[1].port, down);

    ProxyModel vless;
    vless.typeProtocol = TypeProxyEnum::vless;
    // A VLESS proxy with no other fields gets a ping of -1.
    const auto speed = await(settings->checkSpeed({vless}, TypeProxyEnum::http));
    ASSERT_TRUE(speed.isSuccess());
    ASSERT_EQ(speed.value().size(), 1);
    EXPECT_EQ(speed.value()[0].ping, -1);
    // The wildcard count proves that neither tool touched any API path.
    EXPECT_EQ(primary.requestCount("*", api(QStringLiteral("*"))), 0);
}

TEST_F(SettingsTest, ThePasswordTheBackendRefusedStaysTheOneForTheRelogin) {
    signIn();
    // With the user route behind a re-login, the fetchUser call below makes a re-login whose
    // password lastReloginPassword reports.
    routeUserBehindRelogin();
    // A 400 carrying field errors surfaces as kind serverDefined; the request still carried the
    // new password.
    primary.route("POST", kSetPassword, FakeRoute::json(400, {{"password", {"This password is too common."}}}));
    const auto refused = await(settings->updatePassword(BodyMap{{"password", str(kNewPassword)}}));
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error()->kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(primary.requests().last().jsonBody(), (json{{"password", str(kNewPassword)}}));

    ASSERT_TRUE(await(settings->fetchUser()).isSuccess());
    // The refused password was not adopted, so the re-login still sends the old one.
    EXPECT_EQ(lastReloginPassword(), str(kPassword));
}

TEST_F(SettingsTest, AnAcceptedPasswordIsTheOneTheNextReloginSends) {
    signIn();
    routeUserBehindRelogin();
    primary.route("POST", kSetPassword, FakeRoute::json(200, {{"detail", "Password changed."}}));
    const auto changed = await(settings->updatePassword(BodyMap{{"password", str(kNewPassword)}}));
    ASSERT_TRUE(changed.isSuccess());
    EXPECT_TRUE(changed.value());
    // Once accepted, the new password is in storage and is the one the next re-login sends.
    EXPECT_EQ(await(reopenedPreferences()->passwordUser()), kNewPassword);

    ASSERT_TRUE(await(settings->fetchUser()).isSuccess());
    EXPECT_EQ(lastReloginPassword(), str(kNewPassword));
}

TEST_F(SettingsTest, AnAcceptedPasswordThatCannotBeStoredStillCountsAsChanged) {
    signIn();
    primary.route("POST", kSetPassword, FakeRoute::json(200, {{"detail", "Password changed."}}));
    appLogger().clearHistory();
    // Writes fail only while the password is stored, and repairWrites restores them before the
    // checks below.
    folder.breakWrites();
    const auto changed = await(settings->updatePassword(BodyMap{{"password", str(kNewPassword)}}));
    folder.repairWrites();
    ASSERT_TRUE(changed.isSuccess());
    EXPECT_TRUE(changed.value());

    int errors = 0;
    for (const auto &entry : appLogger().history()) {
        EXPECT_FALSE(entry.text.contains(kNewPassword));
        if (entry.level == AppLogLevel::error && entry.text.contains(QStringLiteral("new password"))) ++errors;
    }
    // The failed write is logged exactly once as an error mentioning "new password", and no log
    // entry contains the password itself.
    EXPECT_EQ(errors, 1);
}

TEST_F(SettingsTest, APasswordChangeWithoutAPasswordTextSendsNothing) {
    // A body without a password, or with a number instead of text, fails with the shared unknown
    // constant.
    for (const BodyMap &body : {BodyMap::object(), BodyMap{{"password", 123456}}}) {
        const auto failed = await(settings->updatePassword(body));
        ASSERT_TRUE(failed.isFailure());
        EXPECT_EQ(failed.error(), RemoteExceptions::unknown());
    }
    // Neither failing call reached the backend.
    EXPECT_EQ(primary.requestCount(), 0);
}
