/*
 * Tests the proxy store's list side over the shared fixture: ticking and select-all, paging,
 * keeping a filter, renewals and the protocols a proxy offers. SetUp swaps in a recording renewal
 * hook and a counting billing hook after the base setup has filled the locator. Each test first
 * loads remote proxies through the fake backend's page route and only then builds the store with
 * makeStore, so the store starts from the list the service already holds. Renewal results are read
 * back from the renewal hook's recorded calls and the billing hook's reload count.
 */
#include <QAbstractItemModelTester>

#include "proxy_service_test_stack.h"
#include "proxy_store_fixture.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"

namespace proxystoretest {
namespace {

// The billing feature as far as a renewal reaches it: counts balance reloads.
class CountingBillingHook : public BillingHook {
public:
    int balanceReloads = 0;
    QCoro::Task<void> initialize() override { co_return; }
    std::vector<RouteNode> mainTabRoutes() const override { return {}; }
    std::vector<RouteNode> detailRoutes() const override { return {}; }
    std::vector<Provider> createProviders() const override { return {}; }
    QCoro::Task<void> loadData() override { co_return; }
    // The only member with an effect: each call adds one, so a test can tell whether a renewal
    // went on to reload the balance.
    QCoro::Task<void> updateBalance() override {
        ++balanceReloads;
        co_return;
    }
    QString readBalance(RouteScope &) const override { return {}; }
    QCoro::Task<void> resetServices() override { co_return; }
    QCoro::Task<void> onAppResumed() override { co_return; }
};

class ProxyStoreListTest : public ProxyStoreTest {
protected:
    void SetUp() override {
        ProxyStoreTest::SetUp();
        // Before the proxy service is first built.
        ServiceLocator &locator = serviceLocator();
        // Must follow the base SetUp, which resets and refills the locator, and come before any
        // proxyService() call, so the service built then reaches these two hooks.
        locator.unregister<ProxyRenewalHook>();
        locator.registerSingleton<ProxyRenewalHook>(renewal);
        locator.unregister<BillingHook>();
        locator.registerSingleton<BillingHook>(billing);
    }
    QList<qint64> ids(const QList<ProxyModel> &list) {
        QList<qint64> found;
        for (const ProxyModel &proxy : list) found.append(proxy.id);
        return found;
    }
    // Tests set its answer flag before a renewal and read its calls as strings of the method name
    // followed by the JSON body.
    std::shared_ptr<proxytest::RecordingRenewalHook> renewal = std::make_shared<proxytest::RecordingRenewalHook>();
    std::shared_ptr<CountingBillingHook> billing = std::make_shared<CountingBillingHook>();
};

// Three proxies load with proxy 1 chosen; the fatal model tester aborts the test on any
// inconsistent signal from the ticked-rows model while the ticks change.
TEST_F(ProxyStoreListTest, TickingTogglesByIdAndSelectAllTakesEveryLoadedProxy) {
    selectRemote(proxies(3), 1);
    makeStore();
    const QList<ProxyModel> loaded = store->proxyList();
    ASSERT_EQ(loaded.size(), 3);
    // The ticked proxies' rows, as a view reads them.
    ListModelBase *ticked = store->selectedProxyModel();
    QAbstractItemModelTester tester(ticked, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Reads ids through the "proxyId" role, as a delegate would, so the model is checked and not
    // only the list.
    const auto tickedRows = [ticked] {
        QList<qint64> ids;
        const int role = ticked->roleNames().key("proxyId");
        for (int row = 0; row < ticked->rowCount(); ++row) ids.append(ticked->index(row).data(role).toLongLong());
        return ids;
    };

    store->changeSelectedProxyList(loaded[1]);
    store->changeSelectedProxyList(loaded[1]);
    EXPECT_TRUE(store->selectedProxyList().isEmpty()) << "ticked twice";
    EXPECT_TRUE(tickedRows().isEmpty());

    store->changeSelectedProxyList(loaded[1]);
    store->changeSelectedProxyList(loaded[0]);
    // Same id with a different address: ticking it removes loaded[1], which shows the toggle
    // matches by id and not by the whole value.
    const ProxyModel reloaded = loaded[1].copyWith({.ip = QStringLiteral("192.0.2.44")});
    store->changeSelectedProxyList(reloaded);
    EXPECT_EQ(store->selectedProxyList(), QList<ProxyModel>{loaded[0]}) << "a reloaded copy unticks";
    EXPECT_EQ(tickedRows(), QList<qint64>{loaded[0].id});

    store->setProxySearchQuery(QStringLiteral("203.0.113.3"));
    ASSERT_EQ(store->filteredProxyList().size(), 1);
    ASSERT_EQ(store->filteredProxyModel()->count(), 1) << "the rows the list shows";
    store->selectAllProxy();
    EXPECT_EQ(store->selectedProxyList(), loaded);
    EXPECT_EQ(tickedRows(), (QList<qint64>{1, 2, 3}));
    store->clearSelectedProxyList();
    EXPECT_TRUE(store->selectedProxyList().isEmpty());
    EXPECT_TRUE(tickedRows().isEmpty());

    // Clearing must reset the controller's text as well as the query, bringing back all three
    // rows.
    store->searchController()->setText(QStringLiteral("203"));
    store->clearProxySearch();
    EXPECT_EQ(store->searchController()->text(), QString());
    EXPECT_EQ(store->proxySearchQuery(), QString());
    EXPECT_EQ(store->filteredProxyList().size(), 3);
    EXPECT_EQ(store->filteredProxyModel()->count(), 3);
}

TEST_F(ProxyStoreListTest, ANextPageGoesOutOnceAtATimeOnlyWhileThereIsMoreAndAlwaysEndsItsFlag) {
    servePages(proxies(150));
    test::await(proxyService()->fetchProxyPage(ProxyFilter().toParams(), std::nullopt, true));
    makeStore();
    ASSERT_TRUE(store->isMore());
    const qsizetype before = requestsTo(QStringLiteral("/proxies")).size();

    // Left running so the second call lands while the first page is in flight; that call must send
    // nothing.
    auto loading = store->loadProxy();
    EXPECT_TRUE(store->isLoadingPaginationProxy());
    test::await(store->loadProxy());
    test::await(std::move(loading));
    EXPECT_FALSE(store->isLoadingPaginationProxy());
    const auto pages = requestsTo(QStringLiteral("/proxies"));
    ASSERT_EQ(pages.size(), before + 1) << "one request while one runs";
    // The next page keeps the status=active query of the default filter.
    EXPECT_EQ(pages.last().queryValues(QStringLiteral("status")), QStringList{QStringLiteral("active")});
    EXPECT_EQ(store->proxyList().size(), 150);
    ASSERT_FALSE(store->isMore());

    // With no more pages, a further load sends no request.
    test::await(store->loadProxy());
    EXPECT_EQ(requestsTo(QStringLiteral("/proxies")).size(), before + 1) << "no more pages";
}

TEST_F(ProxyStoreListTest, AFailedPageClearsTheFlag) {
    servePages(proxies(150));
    test::await(proxyService()->fetchProxyPage(ProxyFilter().toParams(), std::nullopt, true));
    makeStore();
    ASSERT_TRUE(store->isMore());
    // Replaces the page route, so the next page fails with a server error.
    answer("GET", QStringLiteral("/proxies"), fake::FakeRoute::json(500, json::object()));
    test::await(store->loadProxy());
    EXPECT_FALSE(store->isLoadingPaginationProxy());
}

// No list was loaded beforehand; setting the filter must fetch again from offset 0.
TEST_F(ProxyStoreListTest, TheFilterIsKeptAndTheListStartsAgain) {
    servePages(proxies(2));
    makeStore();
    ProxyFilter filter;
    filter.ports = {3128};
    filter.excludeCountries = true;
    test::await(store->setFilterParameters(filter));
    // Changed after the call, so the store must have kept its own copy of the filter.
    filter.ports.append(1090);
    EXPECT_EQ(store->currentFilter().ports, QList<qint64>{3128}) << "the caller's list stays the caller's";
    const auto pages = requestsTo(QStringLiteral("/proxies"));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_EQ(pages.last().queryValues(QStringLiteral("offset")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(store->proxyList().size(), 2);
}

TEST_F(ProxyStoreListTest, ARenewalSendsItsBodyAndReloadsTheBalanceOnlyAfterSuccess) {
    selectRemote(proxies(3), 1);
    makeStore();
    const QList<ProxyModel> three = store->proxyList();
    // The body lists the ids, the period, empty filters, a coupon of "string" and a provisional
    // amount of 0.
    EXPECT_EQ(QString::fromStdString(ProxyStore::renewBody(three, 30).dump()),
              R"({"selected_ids":[1,2,3],"filters":{},"period":30,"coupon":"string","provisional_amount":0})");

    // With a false answer the balance must not reload; with a true one it reloads exactly once,
    // and the hook still receives both calls.
    renewal->answer = false;
    test::await(store->renewProxies(three, 30));
    EXPECT_EQ(billing->balanceReloads, 0);
    renewal->answer = true;
    test::await(store->renewProxies(three, 30));
    EXPECT_EQ(billing->balanceReloads, 1);
    ASSERT_EQ(renewal->calls.size(), 2);
    EXPECT_EQ(
        renewal->calls[1],
        R"(renewProxies {"selected_ids":[1,2,3],"filters":{},"period":30,"coupon":"string","provisional_amount":0})");
}

TEST_F(ProxyStoreListTest, AutomaticRenewalGoesSingleOrBulkByCount) {
    selectRemote(proxies(2), 1);
    makeStore();
    const QList<ProxyModel> two = store->proxyList();
    // One proxy goes to the single call with its id and "auto_renewal"; two go to the bulk call
    // with "ids" and "autorenewal".
    EXPECT_TRUE(test::await(store->setAutoRenewal({two[1]}, 1)));
    EXPECT_TRUE(test::await(store->setAutoRenewal(two, 0)));
    EXPECT_EQ(renewal->calls, (QStringList{R"(autorenewProxy 2 {"auto_renewal":1})",
                                           R"(autorenewProxies {"ids":[1,2],"filters":{},"autorenewal":0})"}));
}

TEST_F(ProxyStoreListTest, ProtocolsOfTheList) {
    json list = proxies(1);
    list[0]["vless_enabled"] = true;
    list[0]["shadowsocks_enabled"] = true;
    selectRemote(list, 1);
    makeStore();
    const ProxyModel proxy = store->proxyList().value(0);
    // Order is http, socks, then the enabled extra protocols; a proxy with no remembered choice
    // uses http.
    EXPECT_EQ(store->availableProtocols(proxy),
              (QList<TypeProxyEnum>{TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::shadowsocks,
                                    TypeProxyEnum::vless}));
    EXPECT_EQ(store->protocolForProxy(proxy), TypeProxyEnum::http);
}

}  // namespace
}  // namespace proxystoretest
