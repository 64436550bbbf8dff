// A proxy picked while a connect is pending: once the connect is on, the
// engine runs the proxy the screen shows (the newest pick), and a disconnect
// tap meanwhile wins.

#include "proxy_store_fixture.h"
#include "shared/spawn.h"

namespace proxystoretest {
namespace {

using S = StateProxy;

class ProxyPickedWhileConnectingTest : public ProxyStoreTest {
protected:
    // The engine's start is held, so the connect stays pending.
    void holdStart() { daemon.fake().configure("delayMs", {{"StartService", 600}}); }
    // Pending, with the engine's start already asked for (the plan is made).
    void startConnecting() {
        // spawn starts the connect without awaiting it, so the test can act while it is pending.
        spawn(store->connectProxy());
        ASSERT_TRUE(waitForState(S::pending));
        // One StartService call means the connect has fixed its plan before the pick arrives.
        ASSERT_TRUE(test::waitUntil([&] { return calls("StartService").size() == 1; }));
    }
    std::vector<std::string> selectedTags() {
        std::vector<std::string> tags;
        // The outbound tag of each SelectOutbound request, in call order, so back() is the
        // engine's latest switch.
        for (const auto &call : calls("SelectOutbound")) tags.push_back(call["request"]["outboundTag"]);
        return tags;
    }
    static void linger() {
        // The predicate never holds, so this always waits the full 300 and gives any late call
        // time to show.
        test::waitUntil([] { return false; }, 300);
    }
};

TEST_F(ProxyPickedWhileConnectingTest, ABoughtProxyPickedWhileConnectingIsTheOneInUseOnceOn) {
    selectRemote(proxies(3), 1);
    makeStore();
    holdStart();
    startConnecting();
    store->selectCurrentProxyById(2);
    ASSERT_TRUE(waitForState(S::on));
    // The started engine's default is still the first pick, so the newer pick must reach it later
    // as a SelectOutbound.
    ASSERT_EQ(selectorDefault(0), "http-1") << "the connect keeps its plan";
    ASSERT_TRUE(test::waitUntil([&] {
        const auto tags = selectedTags();
        return !tags.empty() && tags.back() == "http-2";
    }));
    EXPECT_EQ(store->currentProxy().id, 2);
    EXPECT_EQ(store->selectedTrafficKey(), QStringLiteral("remote:2"));
    EXPECT_EQ(store->stateProxy(), S::on);
}

TEST_F(ProxyPickedWhileConnectingTest, TwoPicksWhileConnectingLeaveTheLastInUse) {
    selectRemote(proxies(3), 1);
    makeStore();
    holdStart();
    startConnecting();
    store->selectCurrentProxyById(2);
    store->selectCurrentProxyById(3);
    ASSERT_TRUE(waitForState(S::on));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto tags = selectedTags();
        return !tags.empty() && tags.back() == "http-3";
    }));
    linger();
    // After the wait the last switch is still to 3, so no later switch back to 2 came.
    EXPECT_EQ(selectedTags().back(), "http-3");
    EXPECT_EQ(store->currentProxy().id, 3);
    // Remote picks switch the outbound without restarting the engine.
    EXPECT_EQ(calls("StartService").size(), 1u);
}

TEST_F(ProxyPickedWhileConnectingTest, AnOwnProxyPickedWhileConnectingIsConnectedThrough) {
    selectRemote(proxies(2), 1);
    LocalProxyModel model;
    model.name = QStringLiteral("office");
    model.host = QStringLiteral("198.51.100.20");
    model.port = 8080;
    model.username = QStringLiteral("alice");
    model.createdAt = model.updatedAt = QStringLiteral("2026-03-01T10:00:00");
    const LocalProxyModel own = test::await(proxyService()->createLocalProxy(model, QStringLiteral("local-Secret-3")));
    proxyService()->selectSource();
    makeStore();
    ASSERT_FALSE(store->usesLocalProxy());
    holdStart();
    startConnecting();
    store->selectLocalProxyById(own.localId);
    // An own proxy needs a second start, unlike a remote pick. The long wait covers the held first
    // start.
    ASSERT_TRUE(test::waitUntil([&] { return calls("StartService").size() == 2; }, 20000));
    ASSERT_TRUE(waitForState(S::on));
    // The second start's default outbound is the own proxy's tag.
    EXPECT_EQ(selectorDefault(1), QStringLiteral("http-%1").arg(own.localId).toStdString());
    EXPECT_EQ(store->selectedTrafficKey(), QStringLiteral("guest:%1").arg(own.localId));
}

TEST_F(ProxyPickedWhileConnectingTest, ADisconnectTapWhileConnectingWinsOverAPick) {
    selectRemote(proxies(3), 1);
    makeStore();
    holdStart();
    startConnecting();
    store->selectCurrentProxyById(2);
    test::await(store->disconnectProxy());
    ASSERT_TRUE(waitForState(S::off));
    // Delays are lifted, so any queued start would now run inside the two waits that follow.
    daemon.fake().configure("delayMs", json::object());
    linger();
    linger();
    EXPECT_EQ(store->stateProxy(), S::off);
    EXPECT_TRUE(selectedTags().empty() || selectedTags().back() != "http-2") << "nothing after the disconnect";
    EXPECT_LE(calls("StartService").size(), 1u);
}

}  // namespace
}  // namespace proxystoretest
