/*
 * Drives the check-proxy and speed-test screen states against real SettingsStore and ProxyStore
 * objects. A scripted settings repository records every call and can hold answers back, and a
 * recording router reports location, depth and the extras of the top page. The fixture builds
 * everything in dependency order and tears the stores down before the base fixture. The tests
 * cover parsing and sending, a second send or start while loading, a page destroyed before its
 * answer arrives, result filtering and the rows the speed test produces.
 */
#include "universal_app_tavrinor/app/settings/check_screen_states.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include "recording_billing_hook.h"
#include "recording_router.h"
#include "settings/scripted_settings_repository.h"
#include "store_test_fixture.h"
#include "shared/enums/state_result_check_proxy.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace storetest {
namespace {

using settingstest::ScriptedSettingsRepository;

// These are the routes the recording router knows. Result pages sit under their check page, so
// pushing a result from a check page makes the depth 2.
const QStringList kPages{"/home", "/check_proxy", "/check_proxy/result_check_proxy", "/check_speed",
                         "/check_speed/result_check_speed"};

// Valid results carry a latency of 1234567 µs, which the check time shows as "1.23"; invalid ones
// carry 0. Port 8080 is fixed for every row.
ProxyCheckResultModel checked(const char *host, bool valid) {
    return {.host = host, .port = 8080, .valid = valid, .latency = std::chrono::microseconds(valid ? 1234567 : 0)};
}

// The pages' states over the real settings and proxy stores, the settings
// endpoints scripted, the pages on a recording router.
class CheckScreenStatesTest : public StoreTest {
protected:
    // The base SetUp runs first because replace() and serviceLocator() come from it. The
    // repository is swapped before the stores are built, so Services::from picks up the scripted
    // one. Developer mode is forced off, and billing events land in the events list.
    void SetUp() override {
        StoreTest::SetUp();
        NetworkRequestHandler::resetForTesting();
        repository = replace<SettingsRepository>(std::make_shared<ScriptedSettingsRepository>());
        router = std::make_unique<apptest::RecordingRouter>(navigation(), kPages);
        SettingsStore::Services services = SettingsStore::Services::from(serviceLocator());
        services.isDeveloperEnabled = [] { return false; };
        services.billingHook = std::make_shared<apptest::RecordingBillingHook>(events);
        settings = std::make_unique<SettingsStore>(services);
        proxies =
            std::make_unique<ProxyStore>(ProxyStore::Services::from(serviceLocator()), AppLocalizations::english());
    }
    // The stores are destroyed before the base TearDown, the reverse of their creation in SetUp.
    void TearDown() override {
        proxies.reset();
        settings.reset();
        StoreTest::TearDown();
    }
    // Counts the recorded calls by prefix. For example, "checkProxy 2" counts under "checkProxy"
    // whatever its argument count.
    int callsStartingWith(const QString &prefix) const {
        return int(std::count_if(repository->calls.begin(), repository->calls.end(),
                                 [&](const QString &call) { return call.startsWith(prefix); }));
    }
    // ASSERT_EQ inside a void helper only ends this helper, not the calling test.
    void openCheckPage() {
        navigation().go(QStringLiteral("/check_proxy"));
        ASSERT_EQ(router->location(), "/check_proxy");
    }

    QStringList events;
    std::shared_ptr<ScriptedSettingsRepository> repository;
    std::unique_ptr<apptest::RecordingRouter> router;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<ProxyStore> proxies;
};

// ---- the proxy check

TEST_F(CheckScreenStatesTest, SendChecksTheParsedProxiesAndOpensTheResultsWithState) {
    openCheckPage();
    // Two entries parse, host:port and host:port:user:password, while "1.2.3" is dropped. That is
    // why the repository records "checkProxy 2".
    settings->checkProxyController()->setText(QStringLiteral("127.0.0.1:8080, 127.0.0.1:1080:user:secret 1.2.3"));
    repository->checkProxyAnswer = QList<ProxyCheckResultModel>{checked("a", true), checked("b", false)};
    CheckProxyScreenState state;
    state.setStore(settings.get());
    // The field must be asked to drop focus exactly once per send.
    QSignalSpy unfocused(settings->checkProxyController(), &TextFieldState::unfocusRequested);
    test::await(state.sendProxies());
    EXPECT_EQ(unfocused.count(), 1);
    EXPECT_EQ(repository->calls.last(), "checkProxy 2");
    EXPECT_EQ(settings->checkResultProxyList().size(), 2);
    EXPECT_EQ(router->location(), "/check_proxy/result_check_proxy");
    // The results page is pushed with withState set to true as its extra, alongside selecting the
    // result block.
    EXPECT_EQ(router->topExtra(), (QVariantMap{{"withState", true}}));
    EXPECT_EQ(settings->selectedBlock(), SettingsBloks::resultCheckProxy);
}

TEST_F(CheckScreenStatesTest, NothingParsedChecksNothingAndPushesNothing) {
    openCheckPage();
    CheckProxyScreenState state;
    state.setStore(settings.get());
    // None of these texts yields a proxy: empty, blank, a host with no port, three parts and five
    // parts. So none reaches the repository and the router stays at depth 1.
    for (const char *text : {"", "   ", "1.2.3.4", "1.2.3.4:80:user", "a:b:c:d:e"}) {
        settings->checkProxyController()->setText(QString::fromUtf8(text));
        test::await(state.sendProxies());
    }
    EXPECT_EQ(callsStartingWith("checkProxy"), 0);
    EXPECT_EQ(router->location(), "/check_proxy");
    EXPECT_EQ(router->depth(), 1u);
}

TEST_F(CheckScreenStatesTest, ASecondSendWhileCheckingRunsOneCheckAndOnePush) {
    openCheckPage();
    settings->checkProxyController()->setText(QStringLiteral("127.0.0.1:8080"));
    // holdChecks makes the repository wait on checkGate, keeping the store loading while the
    // second send is attempted.
    repository->holdChecks = true;
    CheckProxyScreenState state;
    state.setStore(settings.get());
    state.send();
    ASSERT_TRUE(settings->isLoadingCheckProxy());
    // A send while a check is still loading is ignored, so the test ends with one repository call
    // and one push (depth 2).
    state.send();
    repository->checkGate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !settings->isLoadingCheckProxy(); }));
    settle();
    EXPECT_EQ(callsStartingWith("checkProxy"), 1);
    EXPECT_EQ(router->depth(), 2u);
}

TEST_F(CheckScreenStatesTest, ThePageGoneBeforeTheEndPushesNothing) {
    openCheckPage();
    settings->checkProxyController()->setText(QStringLiteral("127.0.0.1:8080"));
    repository->holdChecks = true;
    repository->checkProxyAnswer = QList<ProxyCheckResultModel>{checked("a", true)};
    auto state = std::make_unique<CheckProxyScreenState>();
    state->setStore(settings.get());
    state->send();
    // The state is destroyed while its check is held. The store still receives the results, but
    // nothing navigates on the destroyed page's behalf.
    state.reset();
    repository->checkGate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !settings->isLoadingCheckProxy(); }));
    settle();
    EXPECT_EQ(settings->checkResultProxyList().size(), 1);  // the results still arrive
    EXPECT_EQ(router->location(), "/check_proxy");
}

TEST_F(CheckScreenStatesTest, ThePopEmptiesTheField) {
    settings->checkProxyController()->setText(QStringLiteral("127.0.0.1:8080:user:secret"));
    CheckProxyScreenState state;
    state.setStore(settings.get());
    // Popping the page clears the whole field, credentials included.
    state.popped();
    EXPECT_EQ(settings->checkProxyController()->text(), QString());
}

TEST_F(CheckScreenStatesTest, TheResultListsAreTakenOnceAndFilteredByValidity) {
    repository->checkProxyAnswer =
        QList<ProxyCheckResultModel>{checked("a", true), checked("b", false), checked("c", true)};
    // A single empty CheckProxyModel is enough, since the answer is scripted regardless of input.
    test::await(settings->checkProxy({CheckProxyModel{}}));
    ResultCheckProxyState state;
    state.setStore(settings.get());
    // The counts and the default filter (all) are read when the store is set. With filter all, the
    // shown model is the store's own list model.
    EXPECT_EQ(state.validCount(), 2);
    EXPECT_EQ(state.invalidCount(), 1);
    EXPECT_EQ(state.filter(), int(StateResultCheckProxy::all));
    EXPECT_EQ(state.shown(), settings->checkResultProxyListModel());

    auto hosts = [&] {
        QStringList shown;
        const QHash<int, QByteArray> names = state.shown()->roleNames();
        // Rows are read through the role named host, looked up from roleNames rather than a fixed
        // role number.
        const int hostRole = names.key("host");
        for (int row = 0; row < state.shown()->rowCount(); ++row)
            shown << state.shown()->data(state.shown()->index(row), hostRole).toString();
        return shown;
    };
    state.setFilter(int(StateResultCheckProxy::isValid));
    EXPECT_EQ(hosts(), (QStringList{"a", "c"}));
    state.setFilter(int(StateResultCheckProxy::isNotValid));
    EXPECT_EQ(hosts(), QStringList{"b"});

    // Emptied by the results page's pop: the counts stay as taken.
    settings->clearResultCheckProxy();
    // The valid count stays 2 after clearing, and the all filter then shows zero rows.
    EXPECT_EQ(state.validCount(), 2);
    state.setFilter(int(StateResultCheckProxy::all));
    EXPECT_EQ(state.shown()->rowCount(), 0);
}

TEST_F(CheckScreenStatesTest, ResultRowsCarryTheirCheckTimeAndChip) {
    repository->checkProxyAnswer = QList<ProxyCheckResultModel>{checked("a", true)};
    test::await(settings->checkProxy({CheckProxyModel{}}));
    // Each result row exposes formatted roles. A latency of 1234567 µs reads "1.23", and the chip
    // reads "HTTP" for the protocol that checked() leaves at its default.
    ListModelBase *list = settings->checkResultProxyListModel();
    const QHash<int, QByteArray> names = list->roleNames();
    EXPECT_EQ(list->data(list->index(0), names.key("checkTime")).toString(), "1.23");
    EXPECT_EQ(list->data(list->index(0), names.key("protocolChip")).toString(), "HTTP");
}

// ---- the speed test

TEST_F(CheckScreenStatesTest, StartMeasuresTheTickedProxiesAndOpensTheResults) {
    navigation().go(QStringLiteral("/check_speed"));
    // The ticking order 4 then 2 is the order the repository receives, {4, 2}.
    proxies->changeSelectedProxyList(ProxyModel{.id = 4, .ip = "10.0.0.4"});
    proxies->changeSelectedProxyList(ProxyModel{.id = 2, .ip = "10.0.0.2"});
    // Only proxy 4 is answered, with ping 42, download 87.5 and upload 4.2, so row 0 is that
    // proxy.
    repository->checkSpeedAnswer = QList<CheckResultSpeedModel>{{ProxyModel{.id = 4, .ip = "10.0.0.4"}, 42, 87.5, 4.2}};
    CheckSpeedScreenState state;
    state.setSettingsStore(settings.get());
    state.setProxyStore(proxies.get());
    test::await(state.measure());
    EXPECT_EQ(repository->measuredIds, (QList<QList<qint64>>{{4, 2}}));
    EXPECT_EQ(router->location(), "/check_speed/result_check_speed");
    EXPECT_EQ(settings->selectedBlock(), SettingsBloks::resultCheckSpeed);

    // The row shows the proxy as the bought list does, and its figures.
    ListModelBase *list = settings->checkResultSpeedListModel();
    const QHash<int, QByteArray> names = list->roleNames();
    auto role = [&](const char *name) { return list->data(list->index(0), names.key(name)); };
    EXPECT_EQ(role("ip").toString(), "10.0.0.4");
    EXPECT_EQ(role("proxyId").toLongLong(), 4);
    // The dateEnd role is present even though unset, because the row carries the same roles as the
    // bought proxy list.
    EXPECT_TRUE(names.values().contains("dateEnd"));
    EXPECT_EQ(role("pingText").toString(), "42");
    EXPECT_EQ(role("downloadText").toString(), "87.50");
    // An upload of 4.2 is below 5 and so rates bad.
    EXPECT_EQ(role("uploadRating").toInt(), int(StateProgressIndicator::bad));
}

TEST_F(CheckScreenStatesTest, ASelectionChangeMidTestLeavesTheMeasuredListAndASecondStartDoesNothing) {
    navigation().go(QStringLiteral("/check_speed"));
    proxies->changeSelectedProxyList(ProxyModel{.id = 1});
    repository->holdChecks = true;
    CheckSpeedScreenState state;
    state.setSettingsStore(settings.get());
    state.setProxyStore(proxies.get());
    state.start();
    ASSERT_TRUE(settings->isLoadingCheckSpeed());
    // Changing the ticks mid-test does not change what is measured, and the second start while
    // loading is ignored. Only {1} is measured, with one push.
    proxies->changeSelectedProxyList(ProxyModel{.id = 2});
    state.start();
    repository->checkGate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !settings->isLoadingCheckSpeed(); }));
    settle();
    EXPECT_EQ(repository->measuredIds, (QList<QList<qint64>>{{1}}));
    EXPECT_EQ(router->depth(), 2u);
}

TEST_F(CheckScreenStatesTest, LeavingTheSpeedPageEmptiesTheTicksAndNothingIsPushedAfterIt) {
    navigation().go(QStringLiteral("/check_speed"));
    proxies->changeSelectedProxyList(ProxyModel{.id = 1});
    repository->holdChecks = true;
    auto state = std::make_unique<CheckSpeedScreenState>();
    state->setSettingsStore(settings.get());
    state->setProxyStore(proxies.get());
    state->start();
    // Destroying the state empties the ticked list at once, and the answer that arrives afterwards
    // pushes nothing.
    state.reset();
    EXPECT_TRUE(proxies->selectedProxyList().isEmpty());
    repository->checkGate.open();
    ASSERT_TRUE(test::waitUntil([&] { return !settings->isLoadingCheckSpeed(); }));
    settle();
    EXPECT_EQ(router->location(), "/check_speed");
}

// With nothing ticked, measure() returns without calling the repository.
TEST_F(CheckScreenStatesTest, NothingTickedStartsNothing) {
    CheckSpeedScreenState state;
    state.setSettingsStore(settings.get());
    state.setProxyStore(proxies.get());
    test::await(state.measure());
    EXPECT_EQ(callsStartingWith("checkSpeed"), 0);
}

}  // namespace
}  // namespace storetest
