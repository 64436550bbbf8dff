/*
 * Tests how the proxy store changes proxy or protocol while it is already connected, using the
 * fixture's fake backend and daemon, whose recorded calls (SelectOutbound, StartService,
 * StopService, URLTest, CloseAllConnections) serve as the evidence. connectRemote brings the store
 * to on, waits for its first latency test to end, and records how many SelectOutbound calls were
 * made up to then. selectedTags therefore returns only the selections made by the test's later
 * switches. A switch between bought proxies is expected to select an outbound in the running
 * engine. Crossing to an IPv6 exit, or moving between a bought and an own proxy, is expected to
 * stop the engine and start it again.
 */
#include "proxy_store_fixture.h"

namespace proxystoretest {
namespace {

using S = StateProxy;
using P = TypeProxyEnum;

class ProxyStoreSwitchingTest : public ProxyStoreTest {
protected:
    // Looks up a bought proxy by id in the service's current remote list. A missing id records a
    // non-fatal failure and returns a default-constructed model, so the test goes on and fails on
    // its later checks.
    ProxyModel remote(qint64 id) {
        for (const ProxyModel &proxy : proxyService()->remoteProxies())
            if (proxy.id == id) return proxy;
        ADD_FAILURE() << "no proxy " << id;
        return {};
    }
    // Connected through bought proxy `selected` of `list`, its first latency test over.
    void connectRemote(const json &list, qint64 selected) {
        selectRemote(list, selected);
        makeStore();
        test::await(store->connectProxy());
        // The streamed error text explains a failed connect; being an ASSERT, it ends the test and
        // not only this helper.
        ASSERT_EQ(store->stateProxy(), S::on) << store->connectErrorMessage().toStdString();
        // Waits up to 20000 ms, so that selections made during the first latency test are counted
        // in the baseline below and not taken for switches.
        ASSERT_TRUE(test::waitUntil([&] { return !store->isTestingLatency(); }, 20000));
        // Everything selected so far, by the connect and its first test, is left out of
        // selectedTags.
        connectSelections = calls("SelectOutbound").size();
    }
    // The outbounds selected since the connect (which selects its own).
    std::vector<std::string> selectedTags() {
        std::vector<std::string> tags;
        const auto all = calls("SelectOutbound");
        // Skips the baseline. For example, if the connect made 1 call and two switches followed,
        // indices 1 and 2 are returned.
        for (std::size_t i = connectSelections; i < all.size(); ++i) tags.push_back(all[i]["request"]["outboundTag"]);
        return tags;
    }
    // Set by connectRemote, or by hand in a test that connects through other means.
    std::size_t connectSelections = 0;
    std::size_t latencyTestsOf(const std::string &group) {
        std::size_t count = 0;
        // Counts the URLTest requests aimed at one group tag, such as "latency-fr".
        for (const auto &call : calls("URLTest")) count += call["request"]["outboundTag"] == group ? 1 : 0;
        return count;
    }
    // The key the traffic accounting follows (bought proxies are not counted).
    std::optional<QString> trackedKey() { return store->selectedTrafficKey(); }
    // Lets late work show itself before the test says it did not happen.
    static void linger() {
        // The predicate never holds, so this always waits the full 300 ms and ignores the result.
        test::waitUntil([] { return false; }, 300);
    }
};

// Proxy 2 is in "de" and proxy 3 in "FR". The switch to proxy 2 must start no latency test because
// the country matches, only written differently. The switch to proxy 3 must start exactly one.
TEST_F(ProxyStoreSwitchingTest, ABoughtProxyIsSwitchedByItsOutboundAndTestedOnlyInAnotherCountry) {
    json list = proxies(3);
    list[1]["country_id"] = "de";
    list[2]["country_id"] = "FR";
    connectRemote(list, 1);
    int testsStarted = 0;
    // Counts each change into the testing state after the connect; changes back to not testing are
    // ignored.
    QObject::connect(store, &ProxyStore::isTestingLatencyChanged, &context, [&] {
        if (store->isTestingLatency()) ++testsStarted;
    });
    // Baseline for checking that a switch closes the open connections.
    const std::size_t closes = calls("CloseAllConnections").size();
    ASSERT_TRUE(selectedTags().empty());

    test::await(store->selectCurrentProxy(remote(2)));
    // Only the switch's own selection is seen, because connectRemote left the connect's selections
    // out.
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"http-2"});
    EXPECT_GT(calls("CloseAllConnections").size(), closes) << "the open connections are closed";
    EXPECT_EQ(store->currentProxy().id, 2);
    EXPECT_EQ(trackedKey(), QStringLiteral("remote:2"));
    EXPECT_EQ(store->stateProxy(), S::on);
    linger();
    EXPECT_EQ(testsStarted, 0) << "the same country, written otherwise";

    test::await(store->selectCurrentProxy(remote(3)));
    EXPECT_EQ(selectedTags(), (std::vector<std::string>{"http-2", "http-3"}));
    EXPECT_EQ(trackedKey(), QStringLiteral("remote:3"));
    // The group tag is in lower case even though the country was written "FR".
    EXPECT_TRUE(test::waitUntil([&] { return latencyTestsOf("latency-fr") > 0; }, 20000));
    EXPECT_EQ(testsStarted, 1);

    // The same proxy again selects its outbound again and keeps the connection.
    test::await(store->selectCurrentProxy(remote(3)));
    EXPECT_EQ(selectedTags().back(), "http-3");
    // One start, no stop and only the first connect's states: none of the three switches rebuilt
    // the engine.
    EXPECT_EQ(calls("StartService").size(), 1u);
    EXPECT_EQ(calls("StopService").size(), 0u);
    EXPECT_EQ(states, (QList<S>{S::off, S::pending, S::on}));
}

// Proxy 2 has an IPv6 address, so switching to it must stop the engine and start it with a new
// profile. selectorDefault(1) reads the profile of the second start.
TEST_F(ProxyStoreSwitchingTest, CrossingTheIpv6ExitRebuildsTheProfile) {
    json list = proxies(2);
    list[1]["ip"] = "2001:db8::5";
    connectRemote(list, 1);

    test::await(store->selectCurrentProxy(remote(2)));
    ASSERT_TRUE(waitForState(S::on));
    EXPECT_EQ(calls("StopService").size(), 1u);
    EXPECT_EQ(calls("StartService").size(), 2u);
    EXPECT_EQ(selectorDefault(1), "http-2");
}

TEST_F(ProxyStoreSwitchingTest, ABoughtProxyPickedWhileAnOwnOneIsConnectedReconnectsThroughIt) {
    // Id 0 is passed instead of a bought proxy id, and the store connects through the own proxy
    // added next, as the usesLocalProxy assertion shows.
    selectRemote(proxies(2), 0);
    addLocal(LocalProxyAuthenticationMethod::credentials);
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    ASSERT_TRUE(store->usesLocalProxy());

    test::await(store->selectCurrentProxy(remote(2)));
    EXPECT_EQ(store->stateProxy(), S::on) << store->connectErrorMessage().toStdString();
    EXPECT_FALSE(store->usesLocalProxy());
    EXPECT_EQ(calls("StopService").size(), 1u);
    ASSERT_EQ(calls("StartService").size(), 2u);
    EXPECT_EQ(selectorDefault(1), "http-2");
    // The expected states run off, pending, on for the first connect, then pending, off for the
    // disconnect, then pending, on for the reconnect through the bought proxy.
    EXPECT_EQ(states, (QList<S>{S::off, S::pending, S::on, S::pending, S::off, S::pending, S::on}));
}

TEST_F(ProxyStoreSwitchingTest, AnOwnProxyPickedWhileABoughtOneIsConnectedReconnectsOnce) {
    LocalProxyModel model;
    model.name = QStringLiteral("office");
    model.host = QStringLiteral("198.51.100.20");
    model.port = 8080;
    model.username = QStringLiteral("alice");
    model.createdAt = model.updatedAt = QStringLiteral("2026-03-01T10:00:00");
    const LocalProxyModel own = test::await(proxyService()->createLocalProxy(model, QStringLiteral("local-Secret-3")));
    proxyService()->selectSource();
    connectRemote(proxies(1), 1);
    ASSERT_FALSE(store->usesLocalProxy());

    // selectLocalProxy is not awaited, so the test waits until the daemon has seen the second
    // start.
    store->selectLocalProxy(own);
    EXPECT_TRUE(store->usesLocalProxy());
    ASSERT_TRUE(test::waitUntil([&] { return calls("StartService").size() == 2; }, 20000));
    ASSERT_TRUE(waitForState(S::on));
    // Waits so that a late second reconnect would show up in the counts checked below.
    linger();
    EXPECT_EQ(calls("StopService").size(), 1u);
    EXPECT_EQ(calls("StartService").size(), 2u) << "once";
    // The tag of an own proxy's outbound is built from its localId.
    EXPECT_EQ(selectorDefault(1), QStringLiteral("http-%1").arg(own.localId).toStdString());

    // The current own proxy again: nothing.
    store->selectLocalProxy(own);
    linger();
    EXPECT_EQ(calls("StopService").size(), 1u);
    EXPECT_EQ(calls("StartService").size(), 2u);
    EXPECT_EQ(store->stateProxy(), S::on);
}

TEST_F(ProxyStoreSwitchingTest, ARejectedSwitchSelectsThePreviousProxyAgain) {
    connectRemote(proxies(2), 1);
    // From here on every SelectOutbound request fails with code 5, so the switch below is rejected
    // by the engine.
    daemon.fake().configure("fail", {{"SelectOutbound", {{"code", 5}, {"message", "no such outbound"}}}});

    test::await(store->selectCurrentProxy(remote(2)));
    EXPECT_EQ(store->connectErrorMessage(), QStringLiteral("Failed to switch proxy outbound"));
    // After the rejection the current proxy is back to 1, the state stays on and the traffic key
    // follows proxy 1 again.
    EXPECT_EQ(store->currentProxy().id, 1);
    EXPECT_EQ(store->stateProxy(), S::on);
    EXPECT_EQ(trackedKey(), QStringLiteral("remote:1"));
}

TEST_F(ProxyStoreSwitchingTest, AnOvertakenSwitchLeavesTheNewestChoiceSelectedAndInUse) {
    connectRemote(proxies(3), 1);

    // Both switches are started before either is awaited, and the older one is awaited first.
    // Proxy 3 must still win, with no error text left behind.
    auto first = store->selectCurrentProxy(remote(2));
    auto second = store->selectCurrentProxy(remote(3));
    test::await(std::move(first));
    test::await(std::move(second));
    EXPECT_EQ(store->currentProxy().id, 3);
    ASSERT_FALSE(selectedTags().empty());
    EXPECT_EQ(selectedTags().back(), "http-3");
    EXPECT_EQ(store->connectErrorMessage(), QString());
    EXPECT_EQ(trackedKey(), QStringLiteral("remote:3"));
}

TEST_F(ProxyStoreSwitchingTest, AProtocolTapSwitchesOnlyAnOfferedOtherProtocolOutsidePending) {
    json list = proxies(1);
    // Proxy 1 offers no SOCKS5. Proxy 2 comes from proxies(1, 2) and is the selected one.
    list[0].erase("port_socks5");
    list.push_back(proxies(1, 2)[0]);
    selectRemote(list, 2);
    makeStore();

    // While off only the choice changes, and it is remembered.
    test::await(store->selectProtocol(P::socks));
    EXPECT_EQ(store->currentProxy().typeProtocol, P::socks);
    EXPECT_EQ(store->effectiveProtocol(), P::socks);
    EXPECT_EQ(proxyService()->selectedProxy().typeProtocol, P::socks);

    // While pending nothing.
    auto connecting = store->connectProxy();
    ASSERT_EQ(store->stateProxy(), S::pending);
    test::await(store->selectProtocol(P::http));
    EXPECT_EQ(store->currentProxy().typeProtocol, P::socks);
    test::await(std::move(connecting));
    ASSERT_EQ(store->stateProxy(), S::on);
    // The socks choice made while off is what the connect used.
    EXPECT_EQ(selectorDefault(), "socks-2");
    ASSERT_TRUE(test::waitUntil([&] { return !store->isTestingLatency(); }, 20000));
    // This test connected on its own, so it sets the selection baseline itself, as connectRemote
    // would.
    connectSelections = calls("SelectOutbound").size();

    // The protocol in use, and one the proxy does not offer: nothing.
    test::await(store->selectProtocol(P::socks));
    test::await(store->selectProtocol(P::vless));
    EXPECT_TRUE(selectedTags().empty());

    test::await(store->selectProtocol(P::http));
    EXPECT_EQ(selectedTags(), std::vector<std::string>{"http-2"});
    EXPECT_EQ(store->effectiveProtocol(), P::http);

    // A proxy without SOCKS5 does not take it.
    test::await(store->selectCurrentProxy(remote(1)));
    test::await(store->selectProtocol(P::socks));
    EXPECT_EQ(selectedTags(), (std::vector<std::string>{"http-2", "http-1"}));
    EXPECT_NE(store->currentProxy().typeProtocol, P::socks);
}

// Unlike a rejected proxy switch, a rejected protocol switch keeps the new protocol and only sets
// the error text.
TEST_F(ProxyStoreSwitchingTest, AFailedProtocolSwitchKeepsTheNewProtocolWithTheText) {
    connectRemote(proxies(1), 1);
    daemon.fake().configure("fail", {{"SelectOutbound", {{"code", 5}, {"message", "no such outbound"}}}});
    test::await(store->selectProtocol(P::socks));
    EXPECT_EQ(store->connectErrorMessage(), QStringLiteral("Failed to switch proxy outbound"));
    EXPECT_EQ(store->currentProxy().typeProtocol, P::socks);
}

}  // namespace
}  // namespace proxystoretest
