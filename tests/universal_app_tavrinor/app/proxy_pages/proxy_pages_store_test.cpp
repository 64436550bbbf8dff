// The details pages' C++ over the real proxy and settings stores on the
// in-memory fakes: the detail proxy as QML reads it, the chips editor's
// source, and the check of the details page.
#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <memory>

#include "domain/fakes/fake_repositories.h"
#include "settings/scripted_settings_repository.h"
#include "recording_router.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/home/check_proxy_controller.h"
#include "universal_app_tavrinor/app/home/proxy_chips_source.h"
#include "universal_app_tavrinor/app/home/proxy_detail_view.h"
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"
#include "universal_app_tavrinor/app/logic/common/qml_thenable.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace storetest {
namespace {

// The only proxy the fake repository lists. It has both ports and 30 days of auto-renewal, and its
// three allowed IPs already reach the accessIps maximum of 3.
ProxyModel detailed() {
    return ProxyModel{.id = 1,
                      .ip = "203.0.113.5",
                      .portHttp = 3128,
                      .portSocks5 = 1090,
                      .username = "u",
                      .password = "proxy-Secret-9",
                      .autoRenewal = 30,
                      .tags = {TagsModel{.id = 11, .value = "work", .color = TagsColor::red}},
                      .accessIps = {AccessIpModel{.id = 21, .value = "198.51.100.1"},
                                    AccessIpModel{.id = 22, .value = "198.51.100.2"},
                                    AccessIpModel{.id = 23, .value = "198.51.100.3"}}};
}

// The renewal side of the billing feature: records and answers yes.
class RecordingRenewal : public ProxyRenewalHook {
public:
    QStringList calls;
    // Each hook method records its name, the proxy id where one is given, and the JSON body, then
    // reports success. Tests compare these strings.
    QCoro::Task<bool> autorenewProxies(BodyMap body) override {
        calls << QStringLiteral("autorenewProxies ") + QString::fromStdString(body.dump());
        co_return true;
    }
    QCoro::Task<bool> autorenewProxy(BodyMap body, qint64 proxyId) override {
        calls << QStringLiteral("autorenewProxy %1 ").arg(proxyId) + QString::fromStdString(body.dump());
        co_return true;
    }
    QCoro::Task<bool> renewProxies(BodyMap body) override {
        calls << QStringLiteral("renewProxies ") + QString::fromStdString(body.dump());
        co_return true;
    }
};

// The proxy endpoints of the fakes, with the one detailed proxy in the list
// and detachments that wait while held.
class DetailProxyRepository : public DomainFakes::FakeProxyRepository {
public:
    // Clears the failure so every call succeeds until a test sets one. Holds are shared with the
    // fixture so tests can block detachments.
    explicit DetailProxyRepository(Holds &holds) : m_holds(holds) { failure = nullptr; }
    QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap q) override {
        record("fetchProxy", q);
        // Every fetch returns the single detailed proxy as the only page.
        co_return answer(PaginationResponseModel<ProxyModel>{{detailed()}, false});
    }
    QCoro::Task<Result<bool>> deleteProxyAccessIp(QueryMap ids) override {
        record("deleteProxyAccessIp", ids);
        // The call is recorded before waiting on the "detach" hold, so a test can see the request
        // while it is still pending.
        co_await m_holds.pass(QStringLiteral("detach"));
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> deleteProxyTags(QueryMap ids) override {
        record("deleteProxyTags", ids);
        co_await m_holds.pass(QStringLiteral("detach"));
        co_return answer(true);
    }

private:
    Holds &m_holds;
};

class ProxyPagesTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Resets the network handler so no request state carries over between tests.
        NetworkRequestHandler::resetForTesting();
        proxies = replace<ProxyRepository>(std::make_shared<DetailProxyRepository>(holds));
        // Unregistering first lets the recording hook take the ProxyRenewalHook slot.
        serviceLocator().unregister<ProxyRenewalHook>();
        serviceLocator().registerSingleton<ProxyRenewalHook>(renewal);
        settingsRepository = replace<SettingsRepository>(std::make_shared<settingstest::ScriptedSettingsRepository>());
        // The router knows these three routes; checks navigate among them and tests read its
        // location.
        router = std::make_unique<apptest::RecordingRouter>(
            navigation(), QStringList{"/home", "/check_proxy", "/check_proxy/result_check_proxy"});
        navigation().go(QStringLiteral("/home"));
        proxyStore =
            std::make_unique<ProxyStore>(ProxyStore::Services::from(serviceLocator()), AppLocalizations::english());
        settingsStore = std::make_unique<SettingsStore>(SettingsStore::Services::from(serviceLocator()));
        // Loading the active proxies puts the detailed proxy in the cache, which
        // setDetailProxyById needs, since an id that isn't loaded is ignored.
        test::await(get<ProxyService>()->fetchProxyPage(QueryMap{{"status", "active"}}, std::nullopt, true));
        proxyStore->setDetailProxyById(1);
    }
    void TearDown() override {
        // The stores go first, and pending work is settled before the base fixture tears down the
        // services.
        proxyStore.reset();
        settingsStore.reset();
        settle();
        StoreTest::TearDown();
        // The store reached for the engine client.
        SingboxClient::resetForTesting();
    }

    // Wires a chips source to both stores as QML would before showing the editor, with the kind
    // set first.
    std::unique_ptr<ProxyChipsSource> source(ProxyChipKind kind) {
        auto made = std::make_unique<ProxyChipsSource>();
        made->setKind(kind);
        made->setProxyStore(proxyStore.get());
        made->setSettingsStore(settingsStore.get());
        return made;
    }
    // Recorded repository calls begin with the operation name, so a prefix match selects them.
    QStringList callsOf(const char *operation) const {
        QStringList found;
        for (const QString &call : proxies->calls)
            if (call.startsWith(QLatin1String(operation))) found.append(call);
        return found;
    }
    // Collects each chip map's "value" entry, in order.
    static QStringList valuesOf(const QVariantList &chips) {
        QStringList values;
        for (const QVariant &chip : chips) values.append(chip.toMap().value(QStringLiteral("value")).toString());
        return values;
    }

    std::shared_ptr<RecordingRenewal> renewal = std::make_shared<RecordingRenewal>();
    std::shared_ptr<DetailProxyRepository> proxies;
    std::shared_ptr<settingstest::ScriptedSettingsRepository> settingsRepository;
    std::unique_ptr<apptest::RecordingRouter> router;
    std::unique_ptr<ProxyStore> proxyStore;
    std::unique_ptr<SettingsStore> settingsStore;
};

TEST_F(ProxyPagesTest, TheDetailProxyReachesQmlWithEveryFieldAndFollowsThePatches) {
    const ProxyDetailValue shown = proxyStore->detailProxyValue();
    EXPECT_EQ(shown.id, 1);
    EXPECT_EQ(shown.password, QStringLiteral("proxy-Secret-9"));
    EXPECT_EQ(shown.portSocks5, 1090);
    ASSERT_EQ(shown.tags.size(), 1);
    // Tags reach QML as maps with the id as a qint64 and the colour as its name.
    EXPECT_EQ(shown.tags[0].toMap(),
              (QVariantMap{{"id", qint64(11)}, {"value", QStringLiteral("work")}, {"color", QStringLiteral("red")}}));
    EXPECT_EQ(valuesOf(shown.accessIps), (QStringList{"198.51.100.1", "198.51.100.2", "198.51.100.3"}));

    QSignalSpy changed(proxyStore.get(), &ProxyStore::detailProxyChanged);
    // Putting an empty tag list sends the empty ids with proxy id 1. The detail proxy then shows
    // the cached proxy patched with no tags.
    std::unique_ptr<QmlThenable> put(proxyStore->putTagChips({}));
    ASSERT_TRUE(test::waitUntil([&] { return put->isSettled(); }));
    EXPECT_GE(changed.size(), 1);
    EXPECT_TRUE(proxyStore->detailProxyValue().tags.isEmpty()) << "the cached proxy's patch is shown";
    EXPECT_EQ(callsOf("putProxyTags"), QStringList{R"(putProxyTags {"ids":[]} 1)"});

    // 404 is an id the fake never lists.
    proxyStore->setDetailProxyById(404);
    EXPECT_EQ(proxyStore->detailProxyValue().id, 1) << "an id not loaded changes nothing";
}

TEST_F(ProxyPagesTest, ThreeAllowedIpsFillTheEditor) {
    const auto ips = source(ProxyChipKind::accessIps);
    EXPECT_EQ(ips->maxSelected(), 3);
    // Three saved IPs equal the maximum of 3.
    EXPECT_EQ(ips->savedChips().size(), 3) << "the field is disabled: the list is full";
    EXPECT_EQ(ips->title(), QStringLiteral("Allowed IPs"));
    const auto tags = source(ProxyChipKind::tags);
    EXPECT_EQ(tags->maxSelected(), 5);
    EXPECT_EQ(tags->warningText(), QString());
    EXPECT_EQ(ips->labelOf(ips->savedChips()[1]), QStringLiteral("198.51.100.2"));
    // Chips compare by id alone, so a map holding only id 21 equals the first saved chip.
    EXPECT_TRUE(ips->equality(QVariantMap{{"id", 21}}, ips->savedChips()[0]));
    EXPECT_FALSE(ips->equality(QVariantMap{{"id", 22}}, ips->savedChips()[0]));
}

TEST_F(ProxyPagesTest, ASavedChipWaitsForItsDetachmentAndStaysOnFalse) {
    const auto ips = source(ProxyChipKind::accessIps);
    const QVariantList saved = ips->savedChips();

    // Holding "detach" makes the repository's delete wait inside the request.
    holds.hold(QStringLiteral("detach"));
    std::unique_ptr<QmlThenable> removal(ips->removeConfirmation(saved[0]));
    // settle runs pending events, yet the removal stays open because the repository is still
    // waiting on the hold.
    settle();
    EXPECT_FALSE(removal->isSettled()) << "the chip waits for the backend";
    // The request names the proxy and the removed access IP's id.
    EXPECT_EQ(callsOf("deleteProxyAccessIp"), QStringList{R"(deleteProxyAccessIp {"proxy_id":1,"accessip_id":21})"});
    holds.release(QStringLiteral("detach"));
    ASSERT_TRUE(test::waitUntil([&] { return removal->isSettled(); }));
    EXPECT_EQ(removal->value(), QVariant(true));
    // After the backend agrees, the removed IP leaves the detail proxy and the other two keep
    // their order.
    EXPECT_EQ(valuesOf(proxyStore->detailProxyValue().accessIps), (QStringList{"198.51.100.2", "198.51.100.3"}));

    // A server-defined 422 makes the removal resolve false, and the detail proxy keeps both
    // remaining IPs.
    proxies->failure = makeRemoteException(RemoteExceptionKind::serverDefined, 422);
    std::unique_ptr<QmlThenable> refused(ips->removeConfirmation(saved[1]));
    ASSERT_TRUE(test::waitUntil([&] { return refused->isSettled(); }));
    EXPECT_EQ(refused->value(), QVariant(false)) << "the chip stays";
    EXPECT_EQ(valuesOf(proxyStore->detailProxyValue().accessIps), (QStringList{"198.51.100.2", "198.51.100.3"}));

    const auto tags = source(ProxyChipKind::tags);
    // The failure is cleared so the tag removal goes through, using the tags' own delete call.
    proxies->failure = nullptr;
    std::unique_ptr<QmlThenable> tagRemoval(tags->removeConfirmation(tags->savedChips()[0]));
    ASSERT_TRUE(test::waitUntil([&] { return tagRemoval->isSettled(); }));
    EXPECT_EQ(callsOf("deleteProxyTags"), QStringList{R"(deleteProxyTags {"proxy_id":1,"tag_id":11})"});
}

TEST_F(ProxyPagesTest, ANewChipLeavesAtOnceAndAddSendsTheWholeList) {
    const auto ips = source(ProxyChipKind::accessIps);
    const qsizetype before = proxies->calls.size();
    const QVariantMap chosen{{"id", 99}, {"name", QString()}, {"value", "192.0.2.9"}};
    // A chip that isn't among the saved ones resolves true at once and sends no request.
    std::unique_ptr<QmlThenable> removal(ips->removeConfirmation(chosen));
    EXPECT_TRUE(removal->isSettled());
    EXPECT_EQ(removal->value(), QVariant(true));
    EXPECT_EQ(proxies->calls.size(), before) << "nothing sent";

    QVariantList working = ips->savedChips();
    // Drops the third saved IP and adds the new one. applyAction then sends every id in list
    // order: 21, 22, 99.
    working.removeAt(2);
    working.append(chosen);
    ips->applyAction(working);
    ASSERT_TRUE(test::waitUntil([&] { return !callsOf("putProxyAccessIp").isEmpty(); }));
    EXPECT_EQ(callsOf("putProxyAccessIp"), QStringList{R"(putProxyAccessIp {"ids":[21,22,99]} 1)"});
    // The detail proxy takes the new list, with the new chip's value third.
    ASSERT_TRUE(test::waitUntil([&] { return proxyStore->detailProxyValue().accessIps.size() == 3; }));
    EXPECT_EQ(valuesOf(proxyStore->detailProxyValue().accessIps),
              (QStringList{"198.51.100.1", "198.51.100.2", "192.0.2.9"}));
}

TEST_F(ProxyPagesTest, TheSearchOffersTheKindsCandidates) {
    // The scripted repository offers three numbered candidate IPs, and searching the exact value
    // of one returns only that one.
    settingsRepository->accessIps.items = settingstest::accessIpsNumbered(1, 3);
    const auto ips = source(ProxyChipKind::accessIps);
    std::unique_ptr<QmlThenable> search(ips->searchAction(QStringLiteral("10.0.0.2")));
    ASSERT_TRUE(test::waitUntil([&] { return search->isSettled(); }));
    EXPECT_EQ(valuesOf(ips->resultsOf()), QStringList{"10.0.0.2"});
}

// ---- the period sheet of the details page

TEST_F(ProxyPagesTest, ThePeriodSheetSetsTheDetailProxysRenewalAndDisconnectShowsDisabled) {
    // The view reads and changes the detail proxy through the store.
    ProxyDetailView view;
    view.setProxyStore(proxyStore.get());
    EXPECT_EQ(view.autoRenewalText(), QStringLiteral("30 days"));
    EXPECT_FALSE(view.autoRenewalDisabled());
    // Selecting 90 sends autorenewProxy for proxy 1 with auto_renewal 90. Disconnecting then sends
    // 0, which the view shows as Disabled.
    view.selectPeriod(90);
    ASSERT_TRUE(test::waitUntil([&] { return proxyStore->detailProxy().autoRenewal == 90; }));
    view.disconnectAutoRenewal();
    ASSERT_TRUE(test::waitUntil([&] { return view.autoRenewalDisabled(); }));
    EXPECT_EQ(view.autoRenewalText(), QStringLiteral("Disabled"));
    EXPECT_EQ(renewal->calls,
              (QStringList{R"(autorenewProxy 1 {"auto_renewal":90})", R"(autorenewProxy 1 {"auto_renewal":0})"}));
    // Cancelling the menu sends no further renewal call.
    view.periodMenuCancelled();
    EXPECT_EQ(renewal->calls.size(), 2) << "cancel only closes the sheet";
}

// ---- the check of the details page

TEST_F(ProxyPagesTest, ACheckEndingWhileThePageIsShownOpensTheResultsWithoutState) {
    CheckProxyController checker;
    checker.setProxyStore(proxyStore.get());
    checker.setSettingsStore(settingsStore.get());
    // Proxy 1 has two non-zero ports, so the scripted repository logs a check of 2 entries. The
    // results page then opens with withState false.
    test::await(checker.checkDetailProxy());
    EXPECT_EQ(settingsRepository->calls.last(), QStringLiteral("checkProxy 2"));
    EXPECT_EQ(router->location(), QStringLiteral("/check_proxy/result_check_proxy"));
    EXPECT_EQ(router->topExtra(), QVariant(QVariantMap{{"withState", false}}));
}

TEST_F(ProxyPagesTest, APageLeftOrDroppedMidCheckNavigatesNowhere) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "dropped" : "left");
        navigation().go(QStringLiteral("/home"));
        // With holdCheck set, the check stays open until checkGate opens, so the controller can be
        // left or destroyed mid-check.
        settingsRepository->holdCheck = true;
        auto checker = std::make_unique<CheckProxyController>();
        checker->setProxyStore(proxyStore.get());
        checker->setSettingsStore(settingsStore.get());
        checker->check();
        settle();
        EXPECT_TRUE(settingsStore->isLoadingCheckProxy());
        // Each pass of the loop leaves the check differently: destroying the controller or marking
        // its page hidden.
        if (destroyed)
            checker.reset();
        else
            checker->setPageShown(false);
        // Opening the gate lets the check finish, and in both cases the router must still be at
        // /home.
        settingsRepository->checkGate.open();
        ASSERT_TRUE(test::waitUntil([&] { return !settingsStore->isLoadingCheckProxy(); }));
        settle();
        EXPECT_EQ(router->location(), QStringLiteral("/home"));
        // Holding is switched off so the next pass starts its check the same way.
        settingsRepository->holdCheck = false;
    }
}

TEST_F(ProxyPagesTest, AProxyWithoutPortsIsNotChecked) {
    // A proxy with no ports gives no check entries, so no check request is sent and nothing
    // navigates.
    proxyStore->setDetailProxy(ProxyModel{.id = 7, .ip = "203.0.113.7"});
    CheckProxyController checker;
    checker.setProxyStore(proxyStore.get());
    checker.setSettingsStore(settingsStore.get());
    const qsizetype before = settingsRepository->calls.size();
    test::await(checker.checkDetailProxy());
    EXPECT_EQ(settingsRepository->calls.size(), before);
    EXPECT_EQ(router->location(), QStringLiteral("/home"));
}

}  // namespace
}  // namespace storetest
