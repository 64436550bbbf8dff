/*
 * Tests SettingsService against a scripted settings repository that records each call as a text
 * line and can be set to fail, throw or hold its answers. Each test seeds the repository, drives
 * the service's coroutines to completion with test::await, then checks the recorded call log and
 * the service's lists, flags and signals. The fixture swaps the repository in before it fetches
 * the service, so every request the service makes lands in repository->calls. Several tests hold
 * page answers behind a gate to check that an answer arriving after a reload or clearData is not
 * appended.
 */
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"

#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QSignalSpy>
#include <stdexcept>

#include "app_services_fixture.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"

#include "scripted_settings_repository.h"

namespace {

using namespace settingstest;

// Both ends are included, so range(1, 150) gives 150 ids; from greater than to gives an empty
// list.
QList<qint64> range(qint64 from, qint64 to) {
    QList<qint64> ids;
    for (qint64 i = from; i <= to; ++i) ids.append(i);
    return ids;
}

class SettingsServiceTest : public apptest::AppServicesTest {
protected:
    void SetUp() override {
        AppServicesTest::SetUp();
        // The base fixture's repository is removed first so the scripted one takes its place; the
        // service is fetched only after the swap.
        serviceLocator().unregister<SettingsRepository>();
        serviceLocator().registerSingleton<SettingsRepository>(repository);
        service = get<SettingsService>();
    }
    // Returns the log entries recorded from index from onward; a from equal to the log size gives
    // an empty list.
    QStringList callsSince(qsizetype from) const { return repository->calls.mid(from); }

    // Created with the fixture, before SetUp, so the same instance is the one registered and the
    // one the tests seed and inspect.
    std::shared_ptr<ScriptedSettingsRepository> repository = std::make_shared<ScriptedSettingsRepository>();
    std::shared_ptr<SettingsService> service;
};

}  // namespace

// onFetchUser runs inside the first step, so initRunning proves the flag is up while init runs;
// three entries are fewer than a page of 100, so paging for access IPs ends at once.
TEST_F(SettingsServiceTest, InitLoadsEverythingInOrderWithTheFirstPages) {
    repository->accessIps.items = accessIpsNumbered(1, 3);
    repository->tags.items = {TagsModel{.id = 4, .value = "work", .color = TagsColor::red}};
    repository->protocol = QStringLiteral("VLESS");
    std::optional<bool> initRunning;
    repository->onFetchUser = [&] { initRunning = service->isInitUser(); };

    test::await(service->init());
    EXPECT_EQ(repository->calls,
              (QStringList{"fetchUser", R"(fetchAccessIp {"limit":100,"offset":0})",
                           R"(fetchTags {"limit":100,"offset":0})", "fetchProtocol", "fetchFlagPushNotification"}));
    EXPECT_EQ(initRunning, true);
    EXPECT_FALSE(service->isInitUser());
    EXPECT_EQ(service->user(), repository->user);
    EXPECT_EQ(service->accessIpList().items(), repository->accessIps.items);
    EXPECT_FALSE(service->isMoreAccessip());
    EXPECT_EQ(service->tagsList().items(), repository->tags.items);
    EXPECT_EQ(service->typeProxy(), TypeProxyEnum::vless);
    EXPECT_TRUE(service->flagPushNotification());
    EXPECT_EQ(snackBarsShown(), 0);
}

// The tags step is third, so the throw leaves init part way through, and the flag must still come
// down.
TEST_F(SettingsServiceTest, AStepThatThrowsEndsInitWithTheFlagDown) {
    repository->throwOnTags = true;
    EXPECT_THROW(test::await(service->init()), std::runtime_error);
    EXPECT_FALSE(service->isInitUser());
}

// A full page of 100 entries leaves isMoreAccessip true; after clearData both "more" flags are
// true again so paging can restart from the first page, while protocol and push flag survive.
TEST_F(SettingsServiceTest, ClearDataKeepsTheProtocolAndThePushFlag) {
    repository->accessIps.items = accessIpsNumbered(1, 100);
    repository->protocol = QStringLiteral("SOCKS5");
    test::await(service->init());
    ASSERT_TRUE(service->isMoreAccessip());
    service->clearData();
    EXPECT_EQ(service->user(), UserModel{});
    EXPECT_TRUE(service->accessIpList().isEmpty());
    EXPECT_TRUE(service->tagsList().isEmpty());
    EXPECT_TRUE(service->isMoreAccessip());
    EXPECT_TRUE(service->isMoreTags());
    EXPECT_EQ(service->typeProxy(), TypeProxyEnum::socks);
    EXPECT_TRUE(service->flagPushNotification());
}

// Only the exact member texts map; "HTTP(S)", lowercase "vless" and the empty text all fall back
// to http.
TEST_F(SettingsServiceTest, AStoredProtocolTextNamesItsMemberElseHttp) {
    const std::pair<const char *, TypeProxyEnum> cases[] = {
        {"HTTP", TypeProxyEnum::http},
        {"SOCKS5", TypeProxyEnum::socks},
        {"Shadowsocks", TypeProxyEnum::shadowsocks},
        {"VLESS", TypeProxyEnum::vless},
        {"Not selected", TypeProxyEnum::none},
        {"HTTP(S)", TypeProxyEnum::http},
        {"vless", TypeProxyEnum::http},
        {"", TypeProxyEnum::http},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text);
        // Setting VLESS first makes each fallback to http a real change, not a value left over
        // from the previous case.
        repository->protocol = QStringLiteral("VLESS");
        test::await(service->fetchProtocol());
        repository->protocol = QString::fromUtf8(text);
        test::await(service->fetchProtocol());
        EXPECT_EQ(service->typeProxy(), expected);
    }
}

// With no init the protocol starts at http; a failed write emits typeProxyChanged twice, first
// vless and then http, so a view sees the new value shown and then put back.
TEST_F(SettingsServiceTest, AFailedSwitchShowsTheNewValueThenPutsTheOldOneBack) {
    QSignalSpy protocols(service.get(), &SettingsService::typeProxyChanged);
    repository->failWrites = true;
    const Result<bool> failed = test::await(service->changeProtocol(TypeProxyEnum::vless));
    EXPECT_TRUE(failed.isFailure());
    ASSERT_EQ(protocols.size(), 2);
    EXPECT_EQ(protocols[0][0].value<TypeProxyEnum>(), TypeProxyEnum::vless);
    EXPECT_EQ(protocols[1][0].value<TypeProxyEnum>(), TypeProxyEnum::http);
    EXPECT_EQ(service->typeProxy(), TypeProxyEnum::http);

    // The push flag follows the same pattern: two notifications and the old false value at the
    // end.
    QSignalSpy pushes(service.get(), &SettingsService::flagPushNotificationChanged);
    EXPECT_TRUE(test::await(service->changeFlagPushNotification(true)).isFailure());
    EXPECT_EQ(pushes.size(), 2);
    EXPECT_FALSE(service->flagPushNotification());

    repository->failWrites = false;
    // A successful write sends the protocol as its text, here Shadowsocks.
    EXPECT_TRUE(test::await(service->changeProtocol(TypeProxyEnum::shadowsocks)).value());
    EXPECT_EQ(service->typeProxy(), TypeProxyEnum::shadowsocks);
    EXPECT_EQ(repository->calls.last(), QStringLiteral("changeProtokol Shadowsocks"));
    EXPECT_EQ(snackBarsShown(), 0);
}

// A search request carries only the query, with no limit or offset, and its result is returned
// rather than stored, so the paged list and its "more" flag (12 entries, under a page) stay as
// they were.
TEST_F(SettingsServiceTest, ASearchSendsOnlyTheQueryAndLeavesTheList) {
    repository->accessIps.items = accessIpsNumbered(1, 12);
    test::await(service->fetchAccessIp());
    const auto before = service->accessIpList().items();
    const qsizetype from = repository->calls.size();
    const QList<AccessIpModel> found = test::await(service->fetchAccessIp(false, false, QStringLiteral("10.0.0.1")));
    EXPECT_EQ(callsSince(from), QStringList{R"(fetchAccessIp {"query":"10.0.0.1"})"});
    EXPECT_EQ(idsOf(found), (QList<qint64>{1, 10, 11, 12}));
    EXPECT_EQ(service->accessIpList().items(), before);
    EXPECT_FALSE(service->isMoreAccessip());
}

// 150 entries make the first page full; the failed second page returns empty, adds nothing to the
// 100 rows and stops further paging.
TEST_F(SettingsServiceTest, AFailedPageAppendsNothingAndEndsPaging) {
    repository->accessIps.items = accessIpsNumbered(1, 150);
    test::await(service->fetchAccessIp());
    ASSERT_TRUE(service->isMoreAccessip());
    repository->accessIps.failing = true;
    EXPECT_TRUE(test::await(service->fetchAccessIp()).isEmpty());
    EXPECT_EQ(service->accessIpList().size(), 100);
    EXPECT_FALSE(service->isMoreAccessip());
    EXPECT_EQ(snackBarsShown(), 0);  // list pages fail quietly
}

// pass(0.1) gives a reload time to start, so the log proves none was sent after the failed create;
// the success path reloads in the background, hence the waitUntil.
TEST_F(SettingsServiceTest, ACreateSendsItsBodyAndReloadsOnlyOnSuccess) {
    repository->failWrites = true;
    const qsizetype from = repository->calls.size();
    EXPECT_FALSE(test::await(service->createAccessIP(QStringLiteral("1.2.3.4"))));
    pass(0.1);
    EXPECT_EQ(callsSince(from), QStringList{R"(createAccessIp {"value":"1.2.3.4","name":""})"});
    EXPECT_EQ(snackBarsShown(), 1);

    repository->failWrites = false;
    EXPECT_TRUE(test::await(service->createTag(QStringLiteral("work"), TagsColor::orange)));
    EXPECT_TRUE(test::waitUntil([&] { return service->tagsList().size() == 1; }));
    EXPECT_EQ(
        repository->calls.mid(repository->calls.size() - 2),
        (QStringList{R"(createTags {"value":"work","color":"orange"})", R"(fetchTags {"limit":100,"offset":0})"}));
}

// Both rows with id 1 go; an id that is not in the list still reports success and changes nothing;
// a failed delete keeps the row and shows one snack bar.
TEST_F(SettingsServiceTest, ADeleteRemovesEveryRowWithItsIdOnlyOnSuccess) {
    repository->accessIps.items = {AccessIpModel{.id = 1}, AccessIpModel{.id = 2}, AccessIpModel{.id = 1}};
    test::await(service->fetchAccessIp());
    EXPECT_TRUE(test::await(service->deleteAccessIP(1)));
    EXPECT_EQ(idsOf(service->accessIpList().items()), QList<qint64>{2});
    EXPECT_TRUE(test::await(service->deleteAccessIP(99)));
    EXPECT_EQ(service->accessIpList().size(), 1);

    repository->failWrites = true;
    EXPECT_FALSE(test::await(service->deleteAccessIP(2)));
    EXPECT_EQ(service->accessIpList().size(), 1);
    EXPECT_EQ(snackBarsShown(), 1);
}

// The page at offset 100 is held while a create reloads from offset 0 and empties the list; a page
// asked for during the reload is not sent. After the gate opens, the stale second page must not be
// appended. The next page then brings 101–150 plus the created entry 1150, so 151 ids appear once
// each, in order, and 51 rows end paging.
TEST_F(SettingsServiceTest, PagingAcrossAReloadKeepsEveryEntryOnceInOrder) {
    repository->accessIps.items = accessIpsNumbered(1, 150);
    test::await(service->fetchAccessIp());
    ASSERT_EQ(service->accessIpList().size(), 100);

    repository->holdPages = true;
    auto secondPage = service->fetchAccessIp();                                     // offset 100, on its way
    EXPECT_TRUE(test::await(service->createAccessIP(QStringLiteral("10.9.9.9"))));  // the reload starts
    EXPECT_EQ(repository->calls.last(), QStringLiteral(R"(fetchAccessIp {"limit":100,"offset":0})"));
    EXPECT_TRUE(service->accessIpList().isEmpty());  // cleared for the reload
    const qsizetype sent = repository->calls.size();
    EXPECT_TRUE(test::await(service->fetchAccessIp()).isEmpty());  // asked for during the reload: not sent
    EXPECT_EQ(repository->calls.size(), sent);

    repository->pageGate.open();  // the old second page, then the reload, answer
    test::await(std::move(secondPage));
    EXPECT_TRUE(test::waitUntil([&] { return service->accessIpList().size() == 100; }));
    repository->holdPages = false;
    test::await(service->fetchAccessIp());
    QList<qint64> expected = range(1, 150);
    expected.append(1150);
    EXPECT_EQ(idsOf(service->accessIpList().items()), expected);
    EXPECT_FALSE(service->isMoreAccessip());
}

// The held page still returns its 3 entries to the caller, but after clearData they are not added
// to the list, and paging stays open.
TEST_F(SettingsServiceTest, ClearDataDropsAPageStillOnItsWay) {
    repository->accessIps.items = accessIpsNumbered(1, 3);
    repository->holdPages = true;
    auto page = service->fetchAccessIp();
    service->clearData();
    repository->pageGate.open();
    EXPECT_EQ(test::await(std::move(page)).size(), 3);
    EXPECT_TRUE(service->accessIpList().isEmpty());
    EXPECT_TRUE(service->isMoreAccessip());
}

// The password body is logged by the settings repository, while logout is logged by the auth
// repository.
TEST_F(SettingsServiceTest, PasswordLogoutAndDeletionReachTheirUseCases) {
    EXPECT_TRUE(test::await(service->updatePassword(QStringLiteral("n3w-secret"))).value());
    EXPECT_TRUE(repository->calls.contains(R"(updatePassword {"password":"n3w-secret"})"));
    EXPECT_TRUE(test::await(service->deleteUser()));
    EXPECT_TRUE(test::await(service->logout()));
    EXPECT_TRUE(authRepository().calls.contains(QStringLiteral("requestLogout")));
}
