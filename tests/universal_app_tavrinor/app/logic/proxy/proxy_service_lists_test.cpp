/*
 * Tests the proxy service's remote list loading, paging, today's traffic, choice of the stored
 * proxy, public IP lookups and list models, over the fixture's real data layer with a fake
 * backend. The held repository's gates let a test keep list requests waiting and release them in a
 * chosen order, which provokes overlapping loads and late answers. The fixture's default routes
 * and requestsTo show which follow-up requests each load made. Each service coroutine is driven to
 * its end with test::await before its results are checked.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QSignalSpy>

#include "proxy_service_test_stack.h"

using fake::FakeRoute;
using json = nlohmann::ordered_json;
using proxytest::ProxyServiceFixture;

namespace {

// Keeps the list's order, so a comparison catches reordered rows as well as missing ones.
QList<qint64> idsOf(const QList<ProxyModel> &list) {
    QList<qint64> ids;
    for (const auto &p : list) ids.append(p.id);
    return ids;
}

// Collects the query keys in the order the recorded request holds them, which the paging test
// compares against a fixed order.
QStringList keysOf(const fake::RecordedRequest &request) {
    QStringList keys;
    for (const auto &[key, value] : request.query) keys.append(key);
    return keys;
}

class ProxyServiceListsTest : public ProxyServiceFixture {};

TEST_F(ProxyServiceListsTest, OnlyTheSecondOfTwoOverlappingInitsLandsAndClearsTheFlag) {
    int served = 0;
    backend.route("GET", api(QStringLiteral("/proxies")), [&served](const fake::RecordedRequest &) {
        // The first request answered gets ids 1 to 3 and every later one 11 to 13, so the ids left
        // in the list show which load landed.
        return FakeRoute::json(200, proxies(3, ++served == 1 ? 1 : 11));
    });
    // While holding is set, each list fetch waits on its own gate before it reaches the backend.
    remote->holding = true;
    auto first = service->init(false);
    auto second = service->init(false);
    // Both inits must be parked at their gates before either is released, or the overlap would not
    // happen.
    ASSERT_TRUE(test::waitUntil([&] { return remote->gates.size() == 2; }));
    // Only fetches started from now on go straight through; the two already parked still wait for
    // release.
    remote->holding = false;
    EXPECT_TRUE(service->isInitialising());

    // The first one's answer (served first) comes too late: dropped, and the
    // flag still belongs to the second.
    remote->release(0);
    test::await(std::move(first));
    EXPECT_TRUE(service->isInitialising());
    EXPECT_TRUE(service->remoteProxies().isEmpty());

    remote->release(1);
    test::await(std::move(second));
    EXPECT_FALSE(service->isInitialising());
    // The second load's page landed and its follow-up lookups filled the selection, MTProto list,
    // IPs and ids from the fixture's routes.
    EXPECT_EQ(idsOf(service->remoteProxies()), (QList<qint64>{11, 12, 13}));
    EXPECT_EQ(service->selectedProxy().id, 11);
    EXPECT_EQ(service->mtProxies().size(), 1);
    EXPECT_EQ(service->proxyIps(), QStringList{"10.0.0.1"});
    EXPECT_EQ(service->proxyIds(), (QList<qint64>{1, 2}));
    // The dropped load asked for nothing after its page.
    EXPECT_EQ(requestsTo(QStringLiteral("/mtproxies")).size(), 1);
}

TEST_F(ProxyServiceListsTest, ClearRemoteDataDuringInitDropsEveryLateResult) {
    answerProxies(proxies(3));
    // A stored id would normally drive a by-id lookup after the page, so its absence afterwards
    // shows the late page did nothing.
    test::await(preferences->saveIdSelectedProxy(2));
    remote->holding = true;
    auto loading = service->init(false);
    ASSERT_TRUE(test::waitUntil([&] { return remote->gates.size() == 1; }));
    remote->holding = false;
    // The clear happens while the page is held, and the flag drops at once instead of waiting for
    // the load.
    service->clearRemoteData();
    EXPECT_FALSE(service->isInitialising());
    // The page arrives after the clear; none of it, nor any follow-up request, may reach the
    // service.
    remote->release(0);
    test::await(std::move(loading));

    EXPECT_TRUE(service->remoteProxies().isEmpty());
    EXPECT_TRUE(service->mtProxies().isEmpty());
    EXPECT_EQ(service->selectedProxy(), ProxyModel{});
    EXPECT_TRUE(service->proxyIps().isEmpty());
    EXPECT_TRUE(service->proxyIds().isEmpty());
    EXPECT_TRUE(service->todaysTraffic().isEmpty());
    EXPECT_FALSE(service->isInitialising());
    EXPECT_TRUE(requestsTo(QStringLiteral("/mtproxies")).isEmpty());
    EXPECT_TRUE(requestsTo(QStringLiteral("/proxies/ips")).isEmpty());
    EXPECT_TRUE(requestsTo(QStringLiteral("/proxies/ids")).isEmpty());
}

TEST_F(ProxyServiceListsTest, AFailingLocalProxyReadEndsInitWithItsErrorAndClearsTheFlag) {
    // Makes the local read throw before any database access.
    local->failFetch = true;
    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the exception
    // type.
    EXPECT_THROW(
        {
            try {
                test::await(service->init(true));
            } catch (const std::runtime_error &e) {
                EXPECT_STREQ(e.what(), "database is locked");
                throw;
            }
        },
        std::runtime_error);
    // The flag is cleared even though init ended by throwing.
    EXPECT_FALSE(service->isInitialising());
}

TEST_F(ProxyServiceListsTest, AFullPageAsksForTheNextAtItsOffsetWithTheKeysInOrder) {
    // 100 proxies fill a page of limit 100, so more are expected.
    answerProxies(proxies(100));
    test::await(service->init(false));
    EXPECT_TRUE(service->hasMoreRemoteProxies());
    auto first = requestsTo(QStringLiteral("/proxies"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(keysOf(first[0]), (QStringList{"status", "offset", "limit", "with_tags", "with_access_ips"}));
    EXPECT_EQ(first[0].queryValues("offset"), QStringList{"0"});

    // The next page holds ids 101 to 140; 40 is fewer than the limit, so the list is then
    // complete.
    answerProxies(proxies(40, 101));
    test::await(service->fetchProxyPage(json{{"status", "active"}}));
    const auto next = requestsTo(QStringLiteral("/proxies")).last();
    // The offset equals the 100 rows already loaded, and the keys keep the first request's order.
    EXPECT_EQ(next.rawQuery, QStringLiteral("status=active&offset=100&limit=100&with_tags=true&with_access_ips=true"));
    EXPECT_FALSE(service->hasMoreRemoteProxies());
    // 100 from the first page plus 40 from the second.
    EXPECT_EQ(service->remoteProxies().size(), 140);
    // Each page asked today's traffic for its own ids only.
    const auto traffic = requestsTo(QStringLiteral("/proxies/todays-traffic"));
    ASSERT_EQ(traffic.size(), 2);
    EXPECT_TRUE(traffic[1].queryValues("ids").first().startsWith("101,102,"));
}

// The list's first movement can ask for "the next page" while the first is
// still on its way: it would ask at offset 0 again and list every proxy twice.
TEST_F(ProxyServiceListsTest, ANextPageAskedWhileAPageIsOnItsWayAsksNothing) {
    answerProxies(proxies(3));
    remote->holding = true;
    auto loading = service->init(false);
    ASSERT_TRUE(test::waitUntil([&] { return remote->gates.size() == 1; }));
    auto next = service->fetchProxyPage(json{{"status", "active"}});
    // Each page held answers in the order asked.
    for (qsizetype i = 0; i < remote->gates.size(); ++i) remote->release(i);
    remote->holding = false;
    test::await(std::move(loading));
    test::await(std::move(next));
    EXPECT_EQ(idsOf(service->remoteProxies()), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(requestsTo(QStringLiteral("/proxies")).size(), 1);
    EXPECT_FALSE(service->hasMoreRemoteProxies());
}

TEST_F(ProxyServiceListsTest, TodaysTrafficAsksForTheFirst200IdsAndFillsMissingOnesWithZero) {
    // The backend answers for ids 1, 200 and 201 only.
    backend.route("GET", api(QStringLiteral("/proxies/todays-traffic")),
                  FakeRoute::json(200, {{"1", 500}, {"200", 7}, {"201", 9}}));
    QList<qint64> ids;
    QStringList asked;
    // 250 ids are passed, but only 1 to 200 are expected in the request.
    for (qint64 id = 1; id <= 250; ++id) {
        ids.append(id);
        if (id <= 200) asked.append(QString::number(id));
    }
    test::await(service->fetchTodaysTraffic(ids));
    EXPECT_EQ(requestsTo(QStringLiteral("/proxies/todays-traffic")).last().queryValues("ids"),
              QStringList{asked.join(',')});
    EXPECT_EQ(service->todaysTrafficFor(1), 500);
    // Id 2 was asked but not answered, so it is stored with 0 rather than left out.
    EXPECT_EQ(service->todaysTrafficFor(2), 0);
    EXPECT_TRUE(service->todaysTraffic().contains(2));
    EXPECT_EQ(service->todaysTrafficFor(200), 7);
    // Id 201 was answered but never asked, so its figure is not kept.
    EXPECT_FALSE(service->todaysTraffic().contains(201));
}

TEST_F(ProxyServiceListsTest, AStoredIdWhoseProxyIsInactiveSelectsTheFirstAndStoresNothing) {
    answerProxies(proxies(3));
    // Only a request with id=77 in its query gets this empty answer; the plain page request still
    // gets the three proxies.
    backend.route("GET", api(QStringLiteral("/proxies")), FakeRoute::json(200, json::array()),
                  fake::RouteCondition{{{"id", "77"}}, {}});
    test::await(preferences->saveIdSelectedProxy(77));
    test::await(service->init(false));
    EXPECT_EQ(service->selectedProxy().id, 1);
    // Falling back to the first proxy leaves the stored choice as it was.
    EXPECT_EQ(test::await(preferences->getIdSelectedProxy()), 77);
    // Index 1 is the by-id lookup that follows the page request.
    const auto byId = requestsTo(QStringLiteral("/proxies"))[1];
    EXPECT_EQ(byId.rawQuery, QStringLiteral("id=77&status=active"));

    // A stored id of an active proxy selects that one.
    backend.route("GET", api(QStringLiteral("/proxies")), FakeRoute::json(200, proxies(1, 77)),
                  fake::RouteCondition{{{"id", "77"}}, {}});
    // The same stored id, now answered with an active proxy, is chosen over the page's first.
    test::await(service->init(false));
    EXPECT_EQ(service->selectedProxy().id, 77);
}

TEST_F(ProxyServiceListsTest, AFailedFirstPageLeavesTheListEmptyWithMoreToCome) {
    backend.route("GET", api(QStringLiteral("/proxies")), FakeRoute::json(500, {{"detail", "down"}}));
    test::await(service->init(false));
    EXPECT_TRUE(service->remoteProxies().isEmpty());
    // Nothing loaded counts as more to come, so a later page fetch can try again.
    EXPECT_TRUE(service->hasMoreRemoteProxies());
    EXPECT_FALSE(service->isInitialising());
    EXPECT_EQ(test::await(service->fetchProxyCount(json{{"status", "active"}})), 0);
}

TEST_F(ProxyServiceListsTest, PublicIpGivesUpAfterThreeAttemptsHalfASecondApart) {
    // 5 s time-out -> 500 ms, 500 ms pause -> 50 ms: room for the TLS handshake in a busy full suite.
    const test::ScopedTimeScale scale(0.1);
    // The lookup never answers, so each attempt ends only at its time-out.
    backend.route("GET", QStringLiteral("/"), FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    QElapsedTimer clock;
    clock.start();
    QList<qint64> arrivals;
    // Arrival times of each lookup at the backend, measured from the start.
    QObject::connect(&backend, &fake::FakeBackend::requestReceived, &backend, [&](const fake::RecordedRequest &r) {
        if (r.path == QLatin1String("/")) arrivals.append(clock.elapsed());
    });
    const auto result = test::await(service->loadPublicIpInfo(3));
    const qint64 took = clock.elapsed();
    EXPECT_FALSE(result);
    ASSERT_EQ(arrivals.size(), 3);
    // Three time-outs and two pauses; Qt's coarse timers may fire up to 5 % early.
    EXPECT_GE(took, (3 * 500 + 2 * 50) * 95 / 100);
    // Each attempt starts at least 475 ms after the one before it, one scaled time-out at 95 %.
    for (int i = 1; i < 3; ++i) EXPECT_GE(arrivals[i] - arrivals[i - 1], 500 * 95 / 100) << i;
    EXPECT_EQ(service->publicIp(), QString());
    EXPECT_EQ(service->publicCountryCode(), QString());

    // An answer sets both at once.
    backend.route("GET", QStringLiteral("/"), fake::ipInformation(QStringLiteral("de")));
    int changes = 0;
    // Counts changes of the public IP and checks the country is already set when each one fires.
    QPropertyNotifier n = service->bindablePublicIp().addNotifier([&] {
        ++changes;
        EXPECT_EQ(service->publicCountryCode(), QStringLiteral("de"));  // already set when the IP is seen
    });
    // The fake service reports the caller's own address, which is the loopback address.
    EXPECT_EQ(test::await(service->loadPublicIpInfo(3)), (PublicIpInfoModel{"127.0.0.1", "de"}));
    EXPECT_EQ(changes, 1);
}

TEST_F(ProxyServiceListsTest, AClearDuringALookupStopsItAtItsNextStep) {
    const test::ScopedTimeScale scale(0.1);
    backend.route("GET", QStringLiteral("/"), FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    auto lookup = service->loadPublicIpInfo(3);
    // The first attempt is on the wire before the clear.
    ASSERT_TRUE(backend.waitForRequests(1));
    service->clearPublicIpInfo();
    // A late answer of a newer lookup is not overwritten either.
    EXPECT_FALSE(test::await(std::move(lookup)));
    // After the clear no further attempt is made.
    EXPECT_EQ(backend.requestCount("GET", QStringLiteral("/")), 1);
    EXPECT_EQ(service->publicIp(), QString());
}

TEST_F(ProxyServiceListsTest, ListModelsInsertPagesAndPatchOneRow) {
    // Fatal mode stops the test at the first breach of the item-model contract during any insert
    // or change.
    QAbstractItemModelTester tester(service->remoteProxyModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester localTester(service->localProxyModel(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester mtTester(service->mtProxyModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    answerProxies(proxies(100));
    test::await(service->init(false));

    // The spies are attached after init, so they see only the second page and the later edit.
    QSignalSpy inserted(service->remoteProxyModel(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(service->remoteProxyModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(service->remoteProxyModel(), &QAbstractItemModel::modelReset);
    answerProxies(proxies(2, 101));
    test::await(service->fetchProxyPage(json{{"status", "active"}}));
    ASSERT_EQ(inserted.size(), 1);
    // The second page's two rows are inserted as rows 100 to 101, after the existing ones.
    EXPECT_EQ(inserted[0][1].toInt(), 100);
    EXPECT_EQ(inserted[0][2].toInt(), 101);
    EXPECT_EQ(reset.size(), 0);

    backend.route("POST", api(QStringLiteral("/proxy/7/comment")), FakeRoute::json(200, json::object()));
    EXPECT_TRUE(test::await(service->changeNotes(QStringLiteral("office"), 7)));
    ASSERT_EQ(changed.size(), 1);
    // Ids start at 1, so proxy 7 sits at row 6 and only that row is reported changed.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 6);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 6);
    EXPECT_EQ(service->remoteProxies()[6].comment, QStringLiteral("office"));
    EXPECT_EQ(inserted.size(), 1);

    // No row shows a password or an MTProto secret.
    const auto roleTexts = [](QAbstractItemModel *model) {
        QString all;
        for (int row = 0; row < model->rowCount(); ++row)
            for (const int role : model->roleNames().keys())
                all += model->data(model->index(row, 0), role).toString() + QLatin1Char('|');
        return all;
    };
    EXPECT_FALSE(roleTexts(service->remoteProxyModel()).contains("p-secret"));
    EXPECT_FALSE(roleTexts(service->mtProxyModel()).contains("mt-secret"));
    // Proxy 7's address followed by '|' matches only an exact role value, and shows the texts are
    // really read.
    EXPECT_TRUE(roleTexts(service->remoteProxyModel()).contains("203.0.113.7|"));
}

}  // namespace
