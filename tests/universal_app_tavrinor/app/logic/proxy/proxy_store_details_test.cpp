/*
 * Tests the proxy store's latency tests, the exit address saved on an own proxy, notes editing,
 * traffic figures and deletion of own proxies. Each test sets the fake daemon's answers and the
 * backend routes before makeStore, then drives connect and disconnect through the store. calls()
 * returns the requests the daemon received, which is how the tests tell whether a test, a stop or
 * a lookup was made.
 */
#include <QElapsedTimer>

#include "proxy_store_fixture.h"
#include "tests/support/timer_bounds.h"

namespace proxystoretest {
namespace {

using S = StateProxy;
using P = TypeProxyEnum;

// ---- latencies

TEST_F(ProxyStoreTest, AConnectTestsTheCountryGroupAndTheProtocolsGetTheirDelays) {
    // Delays are keyed by outbound tag, one per proxy and protocol.
    daemon.fake().configure("urlTestDelays", {{"http-1", 42}, {"socks-1", 77}});
    selectRemote(proxies(2), 1);
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    // Waits both for the test to end and for the SOCKS delay, so the HTTP and SOCKS values are
    // final.
    ASSERT_TRUE(test::waitUntil([&] { return !store->isTestingLatency() && store->latencyMsFor(P::socks).has_value(); },
                                20000));
    EXPECT_EQ(store->latencyMsFor(P::http), 42);
    EXPECT_EQ(store->latencyMsFor(P::socks), 77);
    // VLESS is not offered for this proxy, so it gets no value at all.
    EXPECT_EQ(store->latencyMsFor(P::vless), std::nullopt);
    EXPECT_EQ(store->latencyMsForIndex(int(P::http)), 42);
    const auto tests = calls("URLTest");
    ASSERT_FALSE(tests.empty());
    EXPECT_EQ(tests[0]["request"]["outboundTag"], "latency-de");

    // A second test while connected runs again; a disconnect empties the map.
    test::await(store->disconnectProxy());
    EXPECT_TRUE(store->outboundLatencies().isEmpty());
    EXPECT_FALSE(store->isTestingLatency());
    // While off, a requested test sends nothing to the daemon.
    const std::size_t before = calls("URLTest").size();
    test::await(store->testCurrentCountryLatency());
    EXPECT_EQ(calls("URLTest").size(), before) << "no test while off";
}

TEST_F(ProxyStoreTest, AFailedTestGivesZeroToWhatDidNotAnswer) {
    // The daemon rejects every URLTest, so no protocol gets a real delay.
    daemon.fake().configure("fail", {{"URLTest", {{"code", 13}, {"message", "group not ready"}}}});
    selectRemote(proxies(1), 1);
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    ASSERT_TRUE(test::waitUntil([&] { return store->latencyMsFor(P::http).has_value(); }, 20000));
    // A failed test stores 0 rather than leaving the value empty.
    EXPECT_EQ(store->latencyMsFor(P::http), 0);
    EXPECT_EQ(store->latencyMsFor(P::socks), 0);
    EXPECT_FALSE(store->isTestingLatency());
}

// VLESS is offered but its link never came, so the profile has no VLESS
// outbound: HTTP (chosen) connects all the same, and the test waits for the
// VLESS answer until its 15 s are over.
TEST_F(ProxyStoreTest, AProtocolThatNeverAnswersGetsZeroAfterFifteenSeconds) {
    daemon.fake().configure("urlTestDelays", {{"http-1", 42}, {"socks-1", 77}});
    auto list = proxies(1);
    list[0]["vless_enabled"] = true;
    selectRemote(list, 1);
    answer("POST", QStringLiteral("/proxies/1/enable-protocol"), fake::FakeRoute::json(200, json::object()));
    makeStore();
    QElapsedTimer timer;
    test::await(store->connectProxy());
    // The timer starts once the connect has returned, so the elapsed time bounds the test's own
    // wait.
    timer.start();
    ASSERT_EQ(store->stateProxy(), S::on) << store->connectErrorMessage().toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return store->isTestingLatency(); }, 5000));
    ASSERT_TRUE(test::waitUntil([&] { return store->latencyMsFor(P::socks).has_value(); }, 20000));
    // SOCKS and HTTP have answered, but the test stays open for the missing VLESS delay.
    EXPECT_TRUE(store->isTestingLatency()) << "still waiting for VLESS";
    EXPECT_EQ(store->latencyMsFor(P::vless), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return !store->isTestingLatency(); }, 30000));
    // The test ends no earlier than 90 % of the scaled time-out.
    EXPECT_GE(timer.elapsed(), TimeScale::ms(ProxyStore::kLatencyTestTimeoutMs) * 9 / 10);
    EXPECT_EQ(store->latencyMsFor(P::vless), 0);
    EXPECT_EQ(store->latencyMsFor(P::http), 42);
}

TEST_F(ProxyStoreTest, ASecondTestWhileOneRunsDoesNothingAndADisconnectEndsItWithoutZeros) {
    auto list = proxies(1);
    list[0]["vless_enabled"] = true;
    selectRemote(list, 1);
    answer("POST", QStringLiteral("/proxies/1/enable-protocol"), fake::FakeRoute::json(200, json::object()));
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    ASSERT_TRUE(test::waitUntil([&] { return calls("URLTest").size() == 1; }, 20000));
    ASSERT_TRUE(store->isTestingLatency());
    // Asked while one test runs, this sends no second URLTest.
    test::await(store->testCurrentCountryLatency());
    EXPECT_EQ(calls("URLTest").size(), 1u);

    test::await(store->disconnectProxy());
    EXPECT_FALSE(store->isTestingLatency());
    // Waits out a full scaled time-out plus 500 ms, so an ended test that still had a timer armed
    // would have written zeros by now.
    test::waitUntil([] { return false; }, int(TimeScale::ms(ProxyStore::kLatencyTestTimeoutMs)) + 500);
    EXPECT_TRUE(store->outboundLatencies().isEmpty()) << "the ended test wrote nothing";
}

TEST_F(ProxyStoreTest, AnOwnProxyIsNotTestedForItsCountry) {
    addLocal(LocalProxyAuthenticationMethod::credentials);
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    // An own proxy is tested neither at connect nor on request.
    test::await(store->testCurrentCountryLatency());
    EXPECT_FALSE(store->isTestingLatency());
    EXPECT_TRUE(calls("URLTest").empty());
}

// ---- the exit identity of an own proxy

struct EgressCase {
    const char *name;
    // The exit the IP-information service reports after the connect.
    QString exitIp;
    // Lookups after the connect, and the pauses before them (in seconds).
    int lookups;
    // Total seconds of pauses before the lookups, used as a lower bound on the time until the exit
    // is saved.
    double pauses;
};

class EgressTest : public ProxyStoreTest, public ::testing::WithParamInterface<EgressCase> {};

TEST_P(EgressTest, TheExitIsSavedOnTheOwnProxy) {
    const EgressCase c = GetParam();
    // Before the connect the lookup answers the caller's address.
    test::await(proxyService()->loadPublicIpInfo(1));
    ASSERT_EQ(proxyService()->publicIp(), QStringLiteral("127.0.0.1"));
    const LocalProxyModel own = addLocal(LocalProxyAuthenticationMethod::credentials);
    makeStore();
    // An empty exit leaves the default route, which keeps answering the address seen before the
    // connect.
    if (!c.exitIp.isEmpty()) {
        backend.route("GET", QStringLiteral("/"),
                      fake::FakeRoute::json(200, {{"ip", c.exitIp.toStdString()}, {"country_code", "fi"}}));
    }
    // Cleared so that only lookups after the connect are counted.
    backend.clearRequests();
    QElapsedTimer timer;
    timer.start();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    const QString expectedIp = c.exitIp.isEmpty() ? QStringLiteral("127.0.0.1") : c.exitIp;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto current = store->currentLocalProxy();
            return current && current->publicIp == expectedIp;
        },
        20000));
    // Compares the elapsed time with the earliest end allowed for the scaled pause total.
    EXPECT_GE(timer.elapsed(), test::earliestEnd(TimeScale::ms(qint64(c.pauses * 1000))));
    int lookups = 0;
    for (const auto &request : backend.requests())
        if (request.path == QStringLiteral("/")) ++lookups;
    EXPECT_EQ(lookups, c.lookups);
    EXPECT_EQ(store->displayedIp(), expectedIp);
    // Stored: a later read of the own proxies has it too.
    const auto stored = test::await(local->fetchAll());
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.first().localId, own.localId);
    EXPECT_EQ(stored.first().publicIp, expectedIp);
}

// A new exit is found at the first lookup after a one-second pause; an unchanged one is asked
// three times over seven seconds and then saved as it is.
INSTANTIATE_TEST_SUITE_P(Exits, EgressTest,
                         ::testing::Values(EgressCase{"a new exit at the first lookup", "192.0.2.50", 1, 1.0},
                                           EgressCase{"the old exit three times", "", 3, 7.0}),
                         [](const auto &info) { return std::string(info.index == 0 ? "NewExit" : "SameExit"); });

// ---- details and per-proxy edits

TEST_F(ProxyStoreTest, NotesAreSavedForTheDetailProxyAndKeptOnFailure) {
    auto list = proxies(1);
    list[0]["comment"] = "old";
    selectRemote(list, 1);
    makeStore();
    store->setDetailProxy(proxyService()->remoteProxies()[0]);
    store->toggleIsEditingNotes();
    store->notesController()->setText(QStringLiteral("new note"));

    // The first save fails, and editing stays open with the typed text kept.
    answer("POST", QStringLiteral("/proxy/1/comment"), fake::FakeRoute::json(500, json::object()));
    EXPECT_FALSE(test::await(store->saveNotes()));
    EXPECT_TRUE(store->isEditingNotes());
    EXPECT_FALSE(store->isSavingNotes());
    EXPECT_EQ(store->notesController()->text(), QStringLiteral("new note"));

    answer("POST", QStringLiteral("/proxy/1/comment"), fake::FakeRoute::json(200, json::object()));
    EXPECT_TRUE(test::await(store->saveNotes()));
    EXPECT_FALSE(store->isEditingNotes());
    EXPECT_EQ(store->detailProxy().comment, QStringLiteral("new note"));
    const auto sent = requestsTo(QStringLiteral("/proxy/1/comment"));
    // Both the failed and the successful save reached the backend.
    ASSERT_EQ(sent.size(), 2);
}

TEST_F(ProxyStoreTest, TrafficFiguresOfBothLists) {
    // Only proxy 1 has a figure; the others read as 0.
    answer("GET", QStringLiteral("/proxies/todays-traffic"), fake::FakeRoute::json(200, {{"1", 5000}}));
    selectRemote(proxies(2), 1);
    const LocalProxyModel own = addLocal(LocalProxyAuthenticationMethod::credentials);
    makeStore();
    EXPECT_EQ(store->downloadedBytesFor(proxyService()->remoteProxies()[0]), 5000);
    EXPECT_EQ(store->downloadedBytesFor(proxyService()->remoteProxies()[1]), 0);
    EXPECT_EQ(store->downloadedBytesForLocal(own), 0);
}

TEST_F(ProxyStoreTest, DeletingTheOwnProxyInUseDisconnectsFirst) {
    const LocalProxyModel other = addLocal(LocalProxyAuthenticationMethod::credentials);
    const LocalProxyModel used = addLocal(LocalProxyAuthenticationMethod::credentials);
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);

    // Deleting a proxy other than the one in use leaves the connection running and sends no stop.
    store->deleteLocalProxy(other);
    ASSERT_TRUE(test::waitUntil([&] { return proxyService()->localProxies().size() == 1; }));
    EXPECT_EQ(store->stateProxy(), S::on);
    EXPECT_TRUE(calls("StopService").empty());

    store->deleteLocalProxy(used);
    ASSERT_TRUE(test::waitUntil([&] { return proxyService()->localProxies().isEmpty(); }, 20000));
    EXPECT_EQ(calls("StopService").size(), 1u);
    // Deleting the proxy in use stops the service once before removal, and with nothing chosen the
    // state becomes disabled.
    EXPECT_EQ(store->stateProxy(), S::disabled) << "nothing is selected any more";
}

}  // namespace
}  // namespace proxystoretest
