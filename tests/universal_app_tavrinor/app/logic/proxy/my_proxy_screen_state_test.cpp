// The proxy page's menus over the real store: each choice makes its request
// (seen in the backend's log) and opens the next sheet or page of the panel.

#include <QSignalSpy>
#include <memory>

#include "proxy_service_test_stack.h"
#include "proxy_store_fixture.h"
#include "universal_app_tavrinor/app/home/my_proxy_screen_state.h"
#include "universal_app_tavrinor/app/router/panel_navigator.h"

namespace proxystoretest {
namespace {

using A = ActionWithProxy;

// Builds a MyProxyScreenState over the fixture's ProxyStore and attaches it to the panel. The
// helpers read back which sheet or page each menu choice opened and which renewal requests reached
// the recording hook.
class MyProxyScreenStateTest : public ProxyStoreTest {
protected:
    void SetUp() override {
        ProxyStoreTest::SetUp();
        // Before the proxy service is first built: the renewals it hands on.
        serviceLocator().unregister<ProxyRenewalHook>();
        serviceLocator().registerSingleton<ProxyRenewalHook>(renewal);
    }
    void TearDown() override {
        // The state goes before the store, because destroying it clears the store's ticks, as the
        // last bulk test checks.
        state.reset();
        // panel is still null when a test never called makeState().
        if (panel) panel->detachHost();
        ProxyStoreTest::TearDown();
    }
    // Call after makeStore(), since the state is given the store the fixture built.
    void makeState() {
        panel = serviceLocator().get<PanelNavigator>();
        panel->attachHost();
        state = std::make_unique<MyProxyScreenState>();
        state->setStore(store);
    }
    // The open sheet's type, or empty when no sheet is open.
    QString sheet() const { return panel->sheet().value(QStringLiteral("type")).toString(); }
    QVariantMap sheetProperties() const { return panel->sheet().value(QStringLiteral("properties")).toMap(); }
    // Type of the panel's top page, or empty when it holds no pages.
    QString topPage() const {
        const QVariantList pages = panel->items();
        return pages.isEmpty() ? QString() : pages.last().toMap().value(QStringLiteral("type")).toString();
    }
    // The renewal requests handed on, one line each.
    bool waitForRenewals(qsizetype count) {
        // Waits for exactly `count` calls; an extra call makes the wait time out and fail.
        return test::waitUntil([&] { return renewal->calls.size() == count; });
    }
    // The coupon and provisional amount are fixed in this text, so a request carrying any other
    // value fails the comparison.
    static QString renewalOf(const char *ids, int period) {
        return QStringLiteral(R"(renewProxies {"selected_ids":[%1],"filters":{},"period":%2,"coupon":"string",)"
                              R"("provisional_amount":0})")
            .arg(QLatin1String(ids))
            .arg(period);
    }
    std::shared_ptr<proxytest::RecordingRenewalHook> renewal = std::make_shared<proxytest::RecordingRenewalHook>();

    std::shared_ptr<PanelNavigator> panel;
    std::unique_ptr<MyProxyScreenState> state;
};

TEST_F(MyProxyScreenStateTest, TheRowMenuLeadsToItsRequestsAndPages) {
    selectRemote(proxies(3), 1);
    makeStore();
    makeState();

    state->openRowMenu(2);
    EXPECT_EQ(sheet(), "ActionProxyMenuWidget");
    EXPECT_EQ(sheetProperties().value("isForAllProxy"), false);
    EXPECT_EQ(sheetProperties().value("source").value<QObject *>(), state.get());

    state->chooseAction(int(A::extend));
    EXPECT_EQ(sheet(), "PeriodMenuWidget");
    EXPECT_EQ(sheetProperties().value("backAsCancel"), true);
    // Cancelling the period menu reopens the action menu for the same row instead of closing it.
    state->periodMenuCancelled();
    EXPECT_EQ(sheet(), "ActionProxyMenuWidget") << "Back reopens its menu";
    EXPECT_EQ(state->menuProxyId(), 2);

    state->chooseAction(int(A::extend));
    state->selectPeriod(30);
    // Choosing a period closes the sheet before the request is seen.
    EXPECT_EQ(sheet(), "");
    ASSERT_TRUE(waitForRenewals(1));
    EXPECT_EQ(renewal->calls.last(), renewalOf("2", 30));

    state->openRowMenu(2);
    state->chooseAction(int(A::autoExtend));
    state->selectPeriod(90);
    ASSERT_TRUE(waitForRenewals(2));
    EXPECT_EQ(renewal->calls.last(), R"(autorenewProxy 2 {"auto_renewal":90})");

    state->openRowMenu(2);
    state->chooseAction(int(A::changeType));
    EXPECT_EQ(sheet(), "ProxyProtocolMenuWidget");
    EXPECT_EQ(sheetProperties().value("protocols").toList(),
              (QVariantList{int(TypeProxyEnum::http), int(TypeProxyEnum::socks)}));
    state->selectProtocol(int(TypeProxyEnum::socks));
    EXPECT_EQ(sheet(), "");
    // Element 1 is the proxy with id 2, the row the menu was opened on.
    ASSERT_TRUE(
        test::waitUntil([this] { return proxyService()->remoteProxies()[1].typeProtocol == TypeProxyEnum::socks; }));

    state->openRowMenu(2);
    // Notes and more details close the sheet, set the store's detail proxy to the row and push
    // their page; the wait covers the push arriving later.
    state->chooseAction(int(A::notes));
    EXPECT_EQ(sheet(), "");
    EXPECT_EQ(store->detailProxy().id, 2);
    ASSERT_TRUE(test::waitUntil([this] { return topPage() == "NotesScreen"; }));
    // Popping the notes page lets the next wait see the about page on top.
    panel->pop();
    state->openRowMenu(3);
    state->chooseAction(int(A::moreDetails));
    EXPECT_EQ(store->detailProxy().id, 3);
    ASSERT_TRUE(test::waitUntil([this] { return topPage() == "AboutProxyScreen"; }));
}

TEST_F(MyProxyScreenStateTest, TheMenuForAllOpensTheBulkPageWhoseEntryActsOnACopyOfTheTicks) {
    json list = proxies(3);
    // Only the first proxy offers vless, so the ticked pair below has no vless in common.
    list[0]["vless_enabled"] = true;
    selectRemote(list, 1);
    makeStore();
    makeState();

    state->openAllMenu();
    EXPECT_EQ(sheetProperties().value("isForAllProxy"), true);
    EXPECT_EQ(sheetProperties().value("withAddProxy"), true);
    state->chooseAction(int(A::extend));
    state->periodMenuCancelled();
    EXPECT_EQ(sheet(), "ActionProxyMenuWidget");
    EXPECT_EQ(state->menuProxyId(), 0) << "Back reopens the menu for all";
    // This tick, made before the period is chosen, is dropped when the bulk page opens.
    store->changeSelectedProxyById(1);
    state->chooseAction(int(A::extend));
    state->selectPeriod(30);
    EXPECT_TRUE(state->bulk());
    EXPECT_EQ(state->action(), int(A::extend));
    EXPECT_EQ(state->period(), 30);
    EXPECT_TRUE(store->selectedProxyList().isEmpty()) << "the bulk page starts without ticks";

    state->applyBulk();
    // A fixed 200 ms wait on a predicate that never holds, giving any stray request time to
    // arrive.
    test::waitUntil([] { return false; }, 200);
    EXPECT_TRUE(renewal->calls.isEmpty()) << "no tick: no request";

    store->changeSelectedProxyById(1);
    store->changeSelectedProxyById(3);
    state->applyBulk();
    // Applying clears the ticks at once, before the request is seen.
    EXPECT_TRUE(store->selectedProxyList().isEmpty());
    ASSERT_TRUE(waitForRenewals(1));
    EXPECT_EQ(renewal->calls.last(), renewalOf("1,3", 30));
    EXPECT_TRUE(state->bulk()) << "the page stays";

    state->closeBulk();
    EXPECT_FALSE(state->bulk());

    // Change type: protocols every ticked proxy offers; the change clears the ticks.
    state->openAllMenu();
    state->chooseAction(int(A::changeType));
    EXPECT_EQ(state->action(), int(A::changeType));
    // Changing the type takes no period, so the period reads 0.
    EXPECT_EQ(state->period(), 0);
    state->applyBulk();
    EXPECT_EQ(sheet(), "") << "nothing ticked: no menu";
    store->changeSelectedProxyById(1);
    store->changeSelectedProxyById(2);
    EXPECT_EQ(store->selectedCommonProtocols(), (QVariantList{int(TypeProxyEnum::http), int(TypeProxyEnum::socks)}))
        << "one of two offers vless: none";
    state->applyBulk();
    EXPECT_EQ(sheet(), "ProxyProtocolMenuWidget");
    // The spy is made before selecting so the finished signal cannot be missed; its first argument
    // true means success, which clears the ticks.
    QSignalSpy finished(store.data(), &ProxyStore::selectedProtocolChangeFinished);
    state->selectProtocol(int(TypeProxyEnum::socks));
    ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));
    EXPECT_EQ(finished[0][0], true);
    EXPECT_TRUE(store->selectedProxyList().isEmpty()) << "true clears the ticks";

    // The page goes (a tab switch) with ticks: none stays.
    store->changeSelectedProxyById(2);
    // Destroying the state stands for leaving the page.
    state.reset();
    EXPECT_TRUE(store->selectedProxyList().isEmpty());
}

TEST_F(MyProxyScreenStateTest, TheOwnProxyMenuEditsAndDeletes) {
    selectRemote(proxies(1), 1);
    const LocalProxyModel own = addLocal(LocalProxyAuthenticationMethod::credentials);
    makeStore();
    makeState();

    // The id is passed as a double, the number type this call takes.
    state->openLocalMenu(double(own.localId));
    EXPECT_EQ(sheet(), "LocalProxyActionMenu");
    state->editLocalProxy();
    EXPECT_EQ(sheet(), "");
    ASSERT_TRUE(test::waitUntil([this] { return topPage() == "LocalProxyFormScreen"; }));
    const QVariantMap form = panel->items().last().toMap().value("properties").toMap();
    EXPECT_EQ(form.value("localProxy").value<LocalProxyModel>().localId, own.localId);
    panel->pop();

    state->addProxy();
    ASSERT_TRUE(test::waitUntil([this] { return topPage() == "LocalProxyFormScreen"; }));
    // Add opens the same form without a localProxy property, which marks it as a new proxy rather
    // than an edit.
    EXPECT_FALSE(panel->items().last().toMap().value("properties").toMap().value("localProxy").isValid());
    panel->pop();

    EXPECT_TRUE(store->hasLocalProxy(own.localId));
    state->openLocalMenu(double(own.localId));
    state->deleteLocalProxy();
    // Deleting completes asynchronously, so the test waits for the store to drop the proxy.
    ASSERT_TRUE(test::waitUntil([&] { return !store->hasLocalProxy(own.localId); }));
}

}  // namespace
}  // namespace proxystoretest
