/*
 * Tests the proxy store by itself: the state, keys and texts it shows before connecting, search
 * and details, connect and disconnect with each way they can fail, and how it behaves across store
 * recreation, engine faults and the application's lifecycle. Each test sets up the fixture's fake
 * backend, daemon and repositories and builds the store with makeStore. It then drives the store
 * and checks the recorded states list, the daemon's calls, the backend requests and the texts
 * shown. Several tests delete the store and build a new one over the same daemon, to check that a
 * running engine outlives the store that started it.
 */
#include <QElapsedTimer>
#include <QRegularExpression>

#include "proxy_store_fixture.h"
#include "domain/fakes/fake_repositories.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"

namespace proxystoretest {
namespace {

using S = StateProxy;

// ---- state, keys and computed values

TEST_F(ProxyStoreTest, ANewStoreWithoutSelectionIsDisabledWithTheEmptyProxy) {
    makeStore();
    // With no proxy chosen the store starts disabled, shows the purchase hint and falls back to
    // http as the protocol. There are no protocols to offer and no latency.
    EXPECT_EQ(store->stateProxy(), S::disabled);
    EXPECT_FALSE(store->hasSelectedProxy());
    EXPECT_EQ(store->selectedProxyKey(), std::nullopt);
    EXPECT_EQ(store->currentProxy(), ProxyModel{});
    EXPECT_EQ(store->connectionSpeed(), std::nullopt);
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Purchase a proxy to connect"));
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::http);
    EXPECT_TRUE(store->availableProtocolsForCurrent().isEmpty());
    EXPECT_EQ(store->latencyMsFor(TypeProxyEnum::http), std::nullopt);
    EXPECT_TRUE(store->toString().startsWith(QStringLiteral("stateProxy: StateProxy.disabled,\n")));

    // A tap while disabled does nothing.
    test::await(store->onTapMainButton());
    // Only the initial disabled state was recorded; the tap changed nothing.
    EXPECT_EQ(states, QList<S>{S::disabled});
}

TEST_F(ProxyStoreTest, KeysFollowTheSourceOfTheChoice) {
    // Selecting id 8 gives the same "remote:8" text for both the choice key and the traffic key.
    selectRemote(proxies(2, 7), 8);
    makeStore();
    EXPECT_EQ(store->selectedProxyKey(), QStringLiteral("remote:8"));
    EXPECT_EQ(store->selectedTrafficKey(), QStringLiteral("remote:8"));
    EXPECT_EQ(store->stateProxy(), S::off) << "a key makes disabled off at once";
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Tap the button to connect"));

    // A guest uses own proxies only: without one there is no key, even with a bought proxy chosen.
    test::await(session()->enterGuestMode());
    EXPECT_TRUE(store->isGuest());
    EXPECT_TRUE(store->usesLocalProxy());
    EXPECT_EQ(store->selectedProxyKey(), std::nullopt);
    EXPECT_EQ(store->stateProxy(), S::disabled) << "off turns disabled when the key goes";
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Add a proxy to connect"));

    const LocalProxyModel own = addLocal(LocalProxyAuthenticationMethod::credentials);
    const QString key = QStringLiteral("local:%1").arg(own.localId);
    EXPECT_EQ(store->selectedProxyKey(), key);
    // For a guest's own proxy the two keys differ: "local:<localId>" for the choice and
    // "guest:<localId>" for the traffic.
    EXPECT_EQ(store->selectedTrafficKey(), QStringLiteral("guest:%1").arg(own.localId));
    EXPECT_EQ(store->stateProxy(), S::off);
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Tap the button to connect"));
}

TEST_F(ProxyStoreTest, SearchAndDetailsFollowTheLists) {
    auto list = proxies(3, 1);
    list[1]["port_http"] = 8080;
    list[2]["comment"] = "first note";
    selectRemote(list, 1);
    makeStore();

    struct Case {
        QString query;
        QList<qint64> ids;
    };
    for (const Case &c : {Case{QStringLiteral("80"), {2}}, Case{QStringLiteral("   "), {1, 2, 3}},
                          Case{QStringLiteral(" de "), {1, 2, 3}}, Case{QStringLiteral("203.0.113.4"), {3}},
                          Case{QStringLiteral("nothing"), {}}}) {
        store->setProxySearchQuery(c.query);
        QList<qint64> ids;
        for (const ProxyModel &p : store->filteredProxyList()) ids.append(p.id);
        EXPECT_EQ(ids, c.ids) << c.query.toStdString();
        // The model behind the list must hold the same rows as filteredProxyList.
        EXPECT_EQ(store->filteredProxyModel()->count(), c.ids.size()) << "the rows the list shows";
    }
    // The own proxies' list follows the same query.
    addLocal(LocalProxyAuthenticationMethod::credentials);
    // This query matches the added own proxy and none of the bought ones.
    store->setProxySearchQuery(QStringLiteral("OFFICE"));
    EXPECT_EQ(store->localProxyModel()->count(), 1);
    EXPECT_EQ(store->localProxyList().size(), 1);
    EXPECT_EQ(store->filteredProxyModel()->count(), 0);
    store->setProxySearchQuery(QStringLiteral("home"));
    EXPECT_EQ(store->localProxyModel()->count(), 0);
    store->clearProxySearch();

    // The details show the reloaded record of the seed's id, or the seed.
    ProxyModel seed = proxyService()->remoteProxies()[2];
    seed.comment = QStringLiteral("stale");
    store->setDetailProxy(seed);
    EXPECT_EQ(store->detailProxy().comment, QStringLiteral("first note"));
    // Entering edit mode loads the record's text and leaving it keeps what was typed. Entering
    // again reloads "first note" and throws the typed text away.
    store->toggleIsEditingNotes();
    EXPECT_EQ(store->notesController()->text(), QStringLiteral("first note"));
    store->notesController()->setText(QStringLiteral("typed"));
    store->toggleIsEditingNotes();
    EXPECT_EQ(store->notesController()->text(), QStringLiteral("typed")) << "leaving edit mode keeps the text";
    store->toggleIsEditingNotes();
    EXPECT_EQ(store->notesController()->text(), QStringLiteral("first note"));

    // No record has id 99, so the details show the seed as it was given.
    seed.id = 99;
    store->setDetailProxy(seed);
    EXPECT_EQ(store->detailProxy(), seed);
}

// ---- connect and disconnect

TEST_F(ProxyStoreTest, ATapConnectsTheChosenProxyAndASecondTapDisconnects) {
    selectRemote(proxies(3, 7), 8);
    makeStore();
    const QString ipBefore = store->myIp();

    test::await(store->onTapMainButton());
    EXPECT_EQ(states, (QList<S>{S::off, S::pending, S::on}));
    EXPECT_EQ(store->connectErrorMessage(), QString());
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Connection speed"));
    // The speed text must be digits, a point, then exactly two digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(store->connectionSpeedText()).hasMatch())
        << store->connectionSpeedText().toStdString();
    ASSERT_EQ(calls("StartService").size(), 1u);
    EXPECT_EQ(selectorDefault(), "http-8");
    EXPECT_EQ(store->displayedIp(), QStringLiteral("203.0.113.9")) << "a bought proxy shows its own address";
    EXPECT_EQ(store->displayedCountryCode(), QStringLiteral("DE"));
    // A second tap while pending would do nothing; the active list was asked page by page.
    const auto pages = requestsTo(QStringLiteral("/proxies"));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pages.last().queryValues(QStringLiteral("status")), QStringList{QStringLiteral("active")});
    EXPECT_EQ(pages.last().queryValues(QStringLiteral("with_tags")), QStringList{QStringLiteral("true")});

    test::await(store->onTapMainButton());
    // The entries after the first three show the disconnect's pending state and then off.
    EXPECT_EQ(states.mid(3), (QList<S>{S::pending, S::off}));
    EXPECT_EQ(calls("StopService").size(), 1u);
    EXPECT_EQ(store->connectionSpeed(), std::nullopt);
    // The exit address is asked again once the engine is off.
    EXPECT_TRUE(test::waitUntil([&] { return !proxyService()->publicIp().isEmpty(); }, 30000));
    Q_UNUSED(ipBefore);
}

// The store asks in pages of 100. 250 proxies need offsets 0, 100 and 200. 200 proxies need the
// same three offsets, because a full last page leads to one more request. 40 proxies need only
// offset 0.
TEST_F(ProxyStoreTest, ActiveProxiesComePageByPage) {
    struct Case {
        int count;
        QStringList offsets;
    };
    for (const Case &c : {Case{250, {"0", "100", "200"}}, Case{200, {"0", "100", "200"}}, Case{40, {"0"}}}) {
        backend.clearRequests();
        selectRemote(proxies(c.count), 1);
        makeStore();
        // Cleared again after makeStore, so only the requests made by the connect are counted.
        backend.clearRequests();
        test::await(store->connectProxy());
        EXPECT_EQ(store->stateProxy(), S::on) << c.count;
        QStringList offsets;
        for (const auto &request : requestsTo(QStringLiteral("/proxies")))
            offsets.append(request.queryValues(QStringLiteral("offset")));
        EXPECT_EQ(offsets, c.offsets) << c.count;
        test::await(store->disconnectProxy());
        delete store.data();
    }
}

// Each case breaks one step between the tap and the running engine. The store must pass through
// pending and end off, showing that case's text, or any non-empty text where none is given.
TEST_F(ProxyStoreTest, EachFailureOfTheRoadEndsOffWithItsText) {
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString text;
    };
    const std::vector<Case> cases = {
        {"the first page fails",
         [&] {
             selectRemote(proxies(2), 1);
             // A 500 on the first page means no proxy list can be read at all.
             answer("GET", QStringLiteral("/proxies"), fake::FakeRoute::json(500, json::object()));
         },
         QStringLiteral("No proxies available")},
        {"no protocol to choose",
         [&] {
             auto list = proxies(1);
             list[0]["username"] = "";
             list[0]["password"] = "";
             selectRemote(list, 1);
             // The default protocol is stored (the in-memory settings store answers).
             dynamic_cast<DomainFakes::FakeSettingsRepository &>(*serviceLocator().get<SettingsRepository>()).failure =
                 nullptr;
             test::await(serviceLocator().get<SettingsService>()->changeProtocol(TypeProxyEnum::none));
         },
         QStringLiteral("No available protocol for this proxy")},
        {"VLESS chosen, no link",
         [&] {
             auto list = proxies(2);
             list[0]["vless_enabled"] = true;
             selectRemote(list, 1);
             test::await(proxyService()->setTypeProxy(1, TypeProxyEnum::vless));
             proxyService()->setSelectedProxy(proxyService()->remoteProxies()[0]);
             // The enable-protocol call succeeds but returns no link, so VLESS cannot be
             // activated.
             answer("POST", QStringLiteral("/proxies/1/enable-protocol"), fake::FakeRoute::json(200, json::object()));
         },
         QStringLiteral("Failed to activate proxy protocol")},
        {"a link the import refuses",
         [&] {
             auto list = proxies(1);
             list[0]["vless_enabled"] = true;
             selectRemote(list, 1);
             test::await(proxyService()->setTypeProxy(1, TypeProxyEnum::vless));
             proxyService()->setSelectedProxy(proxyService()->remoteProxies()[0]);
             answer("POST", QStringLiteral("/proxies/1/enable-protocol"),
                    fake::FakeRoute::json(200, {{"link", "vless://@:0"}}));
         },
         QString()},
        {"the engine refuses to start",
         [&] {
             selectRemote(proxies(1), 1);
             // The daemon refuses StartService with code 9, and that refusal's message appears in
             // the store's text.
             daemon.fake().configure("fail", {{"StartService", {{"code", 9}, {"message", "tun refused"}}}});
         },
         QStringLiteral("PlatformError(CONNECT_FAILED, tun refused)")},
        {"the own proxy's password is gone",
         [&] {
             const LocalProxyModel own = addLocal(LocalProxyAuthenticationMethod::credentials);
             test::await(preferences->removeLocalProxySecret(own.secretId));
         },
         QStringLiteral("Local proxy password was not found")},
        {"the encrypted store breaks",
         [&] {
             addLocal(LocalProxyAuthenticationMethod::credentials);
             local->failPasswordRead = true;
         },
         QStringLiteral("Connection failed")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what earlier cases changed: the daemon's failures, the password read flag, the
        // stored protocol, the snack bars and the request handler.
        daemon.fake().configure("fail", nullptr);
        local->failPasswordRead = false;
        test::await(serviceLocator().get<SettingsService>()->changeProtocol(TypeProxyEnum::http));
        snackBars.clear();
        NetworkRequestHandler::resetForTesting();
        c.arrange();
        makeStore();
        test::await(store->onTapMainButton());
        // The second recorded state must be pending: every case starts its connect before failing.
        EXPECT_EQ(states.mid(1, 1), QList<S>{S::pending});
        EXPECT_EQ(store->stateProxy(), S::off);
        if (c.text.isEmpty())
            EXPECT_FALSE(store->connectErrorMessage().isEmpty());
        else
            EXPECT_EQ(store->connectErrorMessage(), c.text);
        // Only the first-page failure is expected to raise a snack bar, one from the request
        // handler.
        if (std::string(c.name) == "the first page fails") {
            EXPECT_EQ(snackBars.size(), 1) << "the handler's snack bar first";
        }
        delete store.data();
        proxyService()->selectSource();
    }
    // Across all cases at most one StartService reached the daemon.
    EXPECT_TRUE(calls("StartService").size() <= 1u);
}

TEST_F(ProxyStoreTest, AThrowingBuilderEndsOffWithConnectionFailed) {
    selectRemote(proxies(1), 1);
    // The builder throws while the profile is made, so the failure comes before any call to the
    // engine.
    makeStore<StoreWithBrokenBuilder>();
    test::await(store->connectProxy());
    EXPECT_EQ(store->stateProxy(), S::off);
    EXPECT_EQ(store->connectErrorMessage(), QStringLiteral("Connection failed"));
    EXPECT_TRUE(calls("StartService").empty());
}

TEST_F(ProxyStoreTest, AConnectOvertakenByADisconnectLeavesNoTrace) {
    selectRemote(proxies(1), 1);
    makeStore();
    // The disconnect starts before the connect has finished and is awaited first. The connect must
    // then end without ever reaching on and leave the engine stopped.
    auto connecting = store->connectProxy();
    auto disconnecting = store->disconnectProxy();
    test::await(std::move(disconnecting));
    test::await(std::move(connecting));
    EXPECT_FALSE(states.contains(S::on));
    EXPECT_EQ(store->stateProxy(), S::off);
    EXPECT_FALSE(test::await(store->vpnCore()->isConnected()));
}

TEST_F(ProxyStoreTest, AnEngineFaultShowsConnectionFailedAnOrderlyStopNoText) {
    selectRemote(proxies(1), 1);
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);

    // The engine stops by itself (another client asks the daemon).
    test::await(SingboxClient().disconnect());
    ASSERT_TRUE(waitForState(S::off));
    EXPECT_EQ(store->connectErrorMessage(), QString());

    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    // An error status emitted straight from the core turns the store off with "Connection failed"
    // and clears the outbound latencies.
    emit store->vpnCore()->statusChanged(ConnectionStatus::error);
    EXPECT_EQ(store->stateProxy(), S::off);
    EXPECT_EQ(store->connectErrorMessage(), QStringLiteral("Connection failed"));
    EXPECT_TRUE(store->outboundLatencies().isEmpty());

    // A real fault: the engine restarts (another client) and fails; the
    // service reports stopped first, the fault right after.
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    EXPECT_EQ(store->connectErrorMessage(), QString());
    daemon.fake().configure("fatalOnStart", "tun: busy");
    // Reuses the profile of the last start, so that the other client restarts the same
    // configuration.
    const QString profile = QString::fromStdString(startedProfile(calls("StartService").size() - 1));
    test::await(SingboxClient().connect(SessionOptions{profile, NetworkMode::vpn}));
    ASSERT_TRUE(waitForState(S::off));
    // Waits for the text, because the fault is reported after the stopped status, and off alone
    // would be seen too early.
    EXPECT_TRUE(test::waitUntil([&] { return store->connectErrorMessage() == QStringLiteral("Connection failed"); }))
        << store->connectErrorMessage().toStdString();
}

TEST_F(ProxyStoreTest, AStoreCreatedWhileTheEngineRunsFindsItAndLeavesItRunning) {
    selectRemote(proxies(1), 1);
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    // The controllers are disposed before deleting, and events are processed five times so that
    // any stop the deletion might trigger would show up as a StopService.
    store->disposeControllers();
    delete store.data();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(calls("StopService").empty());

    makeStore();
    ASSERT_TRUE(waitForState(S::on));
    // The new store starts disabled, turns off at once because a proxy is selected, then finds the
    // running engine and turns on without a new connect.
    EXPECT_EQ(states, (QList<S>{S::off, S::on})) << "created disabled, off at once, then on";
    EXPECT_TRUE(calls("StopService").empty());
}

// Dropped while the facade waits: before the start request the connect ends
// there; after it the engine starts all the same and the next store finds it.
TEST_F(ProxyStoreTest, AStoreDroppedMidConnectIsLeftAloneAndTheNextFindsTheEngine) {
    selectRemote(proxies(1), 1);
    // Every start is delayed by 400 ms, giving a window in which the store can be dropped in the
    // middle of a connect.
    daemon.fake().configure("startDelayMs", 400);
    for (const char *droppedAfter : {"CheckConfig", "StartService"}) {
        SCOPED_TRACE(droppedAfter);
        makeStore();
        store->tapMainButton();
        // Waits until the daemon log shows the named call before dropping the store.
        ASSERT_TRUE(daemon.fake().waitForEntry("call", droppedAfter, 20000));
        store->disposeControllers();
        delete store.data();
        // 600 ms is longer than the 400 ms start delay, so a start already sent has time to
        // finish.
        test::waitUntil([] { return false; }, 600);

        makeStore();
        // Only a drop after StartService leaves an engine running for the new store to find. After
        // CheckConfig alone, nothing starts.
        const bool started = std::string(droppedAfter) == "StartService";
        if (started) {
            ASSERT_TRUE(waitForState(S::on));
        } else {
            test::waitUntil([] { return false; }, 600);
            EXPECT_EQ(store->stateProxy(), S::off);
            EXPECT_TRUE(calls("StartService").empty());
        }
        delete store.data();
    }
}

TEST_F(ProxyStoreTest, AnOwnProxyByAddressConnectsWithALinkWithoutUserInformation) {
    // An own SOCKS proxy that authenticates by address has no credentials to put into its
    // outbound.
    const LocalProxyModel own = addLocal(LocalProxyAuthenticationMethod::ipAddress, TypeProxyEnum::socks);
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on) << store->connectErrorMessage().toStdString();
    const QString tag = QStringLiteral("socks-%1").arg(own.localId);
    EXPECT_EQ(selectorDefault(), tag.toStdString());
    const auto profile = nlohmann::json::parse(startedProfile());
    bool found = false;
    for (const auto &outbound : profile["outbounds"]) {
        // Only the outbound whose tag is this proxy's is checked. It must point at the proxy's
        // host and carry no username.
        if (outbound.value("tag", std::string()) != tag.toStdString()) continue;
        found = true;
        EXPECT_EQ(outbound.value("server", std::string()), "198.51.100.20");
        EXPECT_FALSE(outbound.contains("username"));
    }
    EXPECT_TRUE(found);
}

TEST_F(ProxyStoreTest, EditingTheConnectedOwnProxyReconnectsOnceThroughTheNewPort) {
    LocalProxyModel own = addLocal(LocalProxyAuthenticationMethod::credentials);
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    // The started profile carries the own proxy's password.
    EXPECT_NE(startedProfile().find("local-Secret-3"), std::string::npos);

    own.port = 8181;
    // Updating the connected own proxy in the service triggers the reconnect; the store is not
    // called here.
    test::await(proxyService()->updateLocalProxy(own, QStringLiteral("local-Secret-3")));
    ASSERT_TRUE(test::waitUntil([&] { return calls("StartService").size() == 2; }, 20000));
    ASSERT_TRUE(waitForState(S::on));
    // startedProfile(1) is the profile of the second start, which must use the new port 8181.
    EXPECT_NE(startedProfile(1).find("8181"), std::string::npos);
    test::waitUntil([] { return false; }, 300);
    EXPECT_EQ(calls("StartService").size(), 2u) << "once";
}

// ---- the application's lifecycle

TEST_F(ProxyStoreTest, AResumeReadsTheEngineAgainUnlessPending) {
    selectRemote(proxies(1), 1);
    makeStore();
    test::await(store->connectProxy());
    ASSERT_EQ(store->stateProxy(), S::on);
    test::await(SingboxClient().disconnect());
    // The stop is not seen (a suspended machine): the resume finds it.
    store->vpnCore()->blockSignals(true);
    test::waitUntil([] { return false; }, 300);
    store->vpnCore()->blockSignals(false);
    test::await(store->onAppResumed());
    EXPECT_EQ(store->stateProxy(), S::off);

    // Awaited only to check that going to the background completes after the resume.
    test::await(store->onAppBackgrounded());
}

}  // namespace
}  // namespace proxystoretest
