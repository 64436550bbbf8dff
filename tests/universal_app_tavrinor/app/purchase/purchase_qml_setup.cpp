/*
 * Builds the QML test engine for the Buy and Orders tabs over one process-wide service locator. In
 * it the billing feature runs on in-memory fakes, with the balance, extend and orders repositories
 * replaced by scripted ones that can hold a call at a test::Gate. The scripted repositories, the
 * three stores, the gates and the router's recorded locations live in file-level globals, so QML's
 * PurchaseTest singleton and C++ code see the same state. qmlEngineAvailable builds the locator on
 * first use, hands the AppRoot's router to the navigation service and registers the singletons.
 * reset then builds fresh stores for each test, and dropStores must run before the engine goes, so
 * that the stores' work ends while they still exist.
 */
#include "universal_app_tavrinor/app/purchase/purchase_qml_setup.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QPointer>
#include <QQmlEngine>
#include <deque>

#include "app/logic/fake_balance_repository.h"
#include "domain/fakes/fake_repositories.h"
#include "shared/spawn.h"
#include "support/test_gate.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/billing/balance_service.h"
#include "universal_app_tavrinor/app/logic/billing/balance_store.h"
#include "universal_app_tavrinor/app/logic/billing/subscriptions_store.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/orders/orders_store.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/router.h"
#include "universal_app_tavrinor/qml/find.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "universal_app_tavrinor/support/app_registrations.h"

namespace {

// The order pages of a test: `pages` answered in turn (an empty last page
// once used up); each call noted as "offset <n>"; while `gate` is set, a
// call waits until it opens.
class ScriptedOrdersRepository : public OrdersRepository {
public:
    // Served front first and popped as they are used.
    std::deque<PaginationResponseModel<OrderModel>> pages;
    QStringList calls;
    QPointer<test::Gate> gate;

    QCoro::Task<Result<PaginationResponseModel<OrderModel>>> fetchOrders(QueryMap query) override {
        // The offset is recorded before any wait, so a held call is already listed. A query
        // without an offset counts as 0.
        calls.append(QStringLiteral("offset %1").arg(query.value("offset", 0)));
        // Copied into a local pointer because releaseOrdersGate clears the member before opening
        // the gate; the call keeps waiting on the gate it started with.
        if (QPointer<test::Gate> held = gate) {
            auto opened = qCoro(held.data(), &test::Gate::opened);
            co_await std::move(opened);
        }
        // Once the script runs out, a default, empty page answers.
        if (pages.empty()) co_return PaginationResponseModel<OrderModel>{};
        PaginationResponseModel<OrderModel> page = pages.front();
        pages.pop_front();
        co_return page;
    }
};

// The billing endpoints, with a price list that waits while `priceListGate`
// is set, until it opens.
class BillingRepository : public billingtest::FakeBalanceRepository {
public:
    QPointer<test::Gate> priceListGate;

    QCoro::Task<Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() override {
        if (QPointer<test::Gate> held = priceListGate) {
            auto opened = qCoro(held.data(), &test::Gate::opened);
            co_await std::move(opened);
        }
        // After any hold, the base fake gives the answer.
        auto answering = FakeBalanceRepository::fetchSubscriptions();
        co_return co_await std::move(answering);
    }
};

// A price row: the lowest and highest proxy count, the period in days and the price per proxy.
PricesModel row(qint64 low, qint64 high, qint64 period, double price) { return {{low, high}, period, price}; }

// The MTProto group has periods but no rows, so its price comes from calcOrderAmount, which
// holdPrices can hold.
QList<GroupeInfoSubModel> priceList() {
    return {
        {2000, {5, 30, 90}, {}, SubscriptionType::mtproxy},
        {300, {5, 30}, {row(10, 300, 5, 0.5), row(10, 300, 30, 1.25)}, SubscriptionType::ipv4},
        {100, {30}, {row(1, 100, 30, 2.0)}, SubscriptionType::ipv4vip},
    };
}

// Orders placed ten days ago for 30 days and half an hour (the i-th ends i
// hours later), of the codes 1/4, 2/4, 1/6 in turn.
QList<OrderModel> someOrders(int count) {
    // Taken from the current clock, so the orders are always ten days into their term whenever the
    // test runs.
    const QDateTime placed = QDateTime::currentDateTimeUtc().addDays(-10);
    QList<OrderModel> orders;
    // For example, i = 0 gives id 1001, codes 1/4 and 10 proxies; i = 2 gives id 1003, codes 1/6,
    // 12 proxies and an end 2.5 hours after the 30 days.
    for (int i = 0; i < count; ++i)
        orders.append(OrderModel{.id = 1001 + i,
                                 .createDate = placed.toString(Qt::ISODate),
                                 .ipType = i % 2 == 0 ? 1 : 2,
                                 .ipVersion = i % 3 == 2 ? 6 : 4,
                                 .countryId = QStringLiteral("de"),
                                 .proxyCount = 10 + i,
                                 .earliestDateEnd = placed.addDays(30).addSecs(3600 * i + 1800).toString(Qt::ISODate)});
    return orders;
}

// Created at static initialisation and shared with the locator, which registers them as
// singletons, so the tests read the very objects the services call.
std::shared_ptr<BillingRepository> theBilling = std::make_shared<BillingRepository>();
std::shared_ptr<ScriptedOrdersRepository> theOrders = std::make_shared<ScriptedOrdersRepository>();
// Each gate is made with new and freed only through open.
test::Gate *thePriceListGate = nullptr;
// The stores are owned here and marked C++-owned, so only dropStores destroys them.
std::unique_ptr<SubscriptionsStore> theStore;
std::unique_ptr<OrdersStore> theOrdersStore;
std::unique_ptr<SettingsStore> theSettings;
QStringList theLocations;
test::Gate *thePricesGate = nullptr;

// The process's locator (the stores reach the navigation service through
// it), filled as a run fills it over the in-memory fakes.
ServiceLocator &purchaseLocator() {
    // Built once, on the first call; every later call returns the same locator. Its reset clears
    // whatever an earlier setup had registered.
    static ServiceLocator &locator = []() -> ServiceLocator & {
        ServiceLocator &l = serviceLocator();
        l.reset();
        apptest::registerAsARun(l);
        // The billing hook is initialised before the swaps below, so the scripted repositories
        // replace what it and the run's registration put there.
        test::await(l.get<BillingHook>()->initialize());
        // Each swap unregisters the old entry first, leaving one registration per repository.
        l.unregister<BalanceRepository>();
        l.registerSingleton<BalanceRepository>(theBilling);
        l.unregister<ExtendRepository>();
        l.registerSingleton<ExtendRepository>(std::make_shared<billingtest::FakeExtendRepository>());
        l.unregister<OrdersRepository>();
        l.registerSingleton<OrdersRepository>(theOrders);
        // The refreshes after a purchase answer, so that only the purchase's messages show.
        dynamic_cast<DomainFakes::FakeProxyRepository &>(*l.get<ProxyRepository>()).failure = nullptr;
        dynamic_cast<DomainFakes::FakeDirectoryRepository &>(*l.get<DirectoryRepository>()).failure = nullptr;
        l.get<DirectoryService>();  // its own first load ends before the test's countries go in
        test::letSpawnedWorkEnd();
        return l;
    }();
    return locator;
}

// Lets the calls waiting at `gate` go on, and forgets it.
void open(test::Gate *&gate) {
    // A null gate does nothing, so releasing twice is harmless.
    if (!gate) return;
    gate->open();
    // Deleted later rather than at once, so the gate outlives the opened signal it has just sent
    // to the waiting calls.
    gate->deleteLater();
    gate = nullptr;
}

void releasePriceListGate() {
    // The repository's pointer is cleared first, so a fetch that starts afterwards does not wait
    // on a gate being let go.
    theBilling->priceListGate = nullptr;
    open(thePriceListGate);
}

void releasePricesGate() {
    // Later price requests find no gate and answer at once.
    theBilling->gates.remove(QStringLiteral("calcOrderAmount"));
    open(thePricesGate);
}

// False when no page was held.
bool releaseOrdersGate() {
    // Read before the member is cleared, so the result tells whether a gate was in place.
    test::Gate *gate = theOrders->gate.data();
    const bool held = gate != nullptr;
    theOrders->gate = nullptr;
    open(gate);
    return held;
}

// Opens every gate, so no held call is left waiting when the stores go.
void releaseAll() {
    releasePriceListGate();
    releasePricesGate();
    releaseOrdersGate();
}

// Every lookup goes through purchaseLocator, so the locator is built before the first use.
template <typename T>
std::shared_ptr<T> get() {
    return purchaseLocator().get<T>();
}

}  // namespace

void PurchaseQmlSetup::qmlEngineAvailable(QQmlEngine *engine) {
    // The application's QML module is registered before the AppRoot that uses it is built.
    TavrinorMain::registerQmlModule(*engine);
    AppRoot::Options options;
    options.locator = &purchaseLocator();
    auto *root = new AppRoot(*engine, options);  // a child of the engine
    // As the start-up does: the stores navigate the run's router.
    purchaseLocator().get<NavigationService>()->setRouter(&root->router());
    // TestControl and Find are registered with PurchaseTest in the same "TavrinorTest" module.
    qmlRegisterSingletonType<TestControl>("TavrinorTest", 1, 0, "TestControl",
                                          [](QQmlEngine *e, QJSEngine *) { return new TestControl(e); });
    Find::registerForQml();
    qmlRegisterSingletonType<PurchaseTestControl>(
        "TavrinorTest", 1, 0, "PurchaseTest", [](QQmlEngine *e, QJSEngine *) { return new PurchaseTestControl(e); });
}

void PurchaseQmlSetup::cleanupTestCase() {
    // The stores go before the base class's cleanup runs.
    PurchaseTestControl::dropStores();
    QmlTestSetup::cleanupTestCase();
}

PurchaseTestControl::PurchaseTestControl(QQmlEngine *engine) : m_engine(engine) {
    // Every location change from the engine's router is recorded; reset clears the list.
    connect(&AppRoot::of(engine).router(), &Router::locationChanged, this,
            [](const QString &location) { theLocations.append(location); });
}

void PurchaseTestControl::dropStores() {
    // The controllers are disposed of first; then the gates are opened and the spawned work is
    // given time to end; only after that are the stores destroyed. This way no resumed call meets
    // a deleted store.
    if (theStore) theStore->disposeControllers();
    if (theOrdersStore) theOrdersStore->disposeControllers();
    if (theSettings) theSettings->disposeControllers();
    releaseAll();
    test::letSpawnedWorkEnd();
    theStore.reset();
    theOrdersStore.reset();
    theSettings.reset();
}

SubscriptionsStore *PurchaseTestControl::store() const { return theStore.get(); }

OrdersStore *PurchaseTestControl::orders() const { return theOrdersStore.get(); }

SettingsStore *PurchaseTestControl::settings() const { return theSettings.get(); }

QStringList PurchaseTestControl::locations() const { return theLocations; }

void PurchaseTestControl::reset(bool holdPriceList) {
    dropStores();
    NetworkRequestHandler::resetForTesting();
    // Assigning a fresh base object clears the fake's recorded calls, amounts and gates but leaves
    // priceListGate, which dropStores has already cleared.
    static_cast<billingtest::FakeBalanceRepository &>(*theBilling) = billingtest::FakeBalanceRepository{};
    theBilling->subscriptions = priceList();
    theBilling->amounts = billingtest::scriptedPrices;
    theBilling->orderSucceeds = true;
    theOrders->pages.clear();
    theOrders->calls.clear();
    ServiceLocator &l = purchaseLocator();
    // The lazy singletons are dropped, so the stores below get new services.
    l.resetLazySingleton<SubscriptionsService>();
    l.resetLazySingleton<OrdersService>();
    test::await(l.get<BillingHook>()->resetServices());
    // The three test countries replace whatever the directory held.
    l.get<DirectoryService>()->countriesList().setItems(
        {CountryModel{.code = QStringLiteral("de"), .nameEn = QStringLiteral("Germany")},
         CountryModel{.code = QStringLiteral("ge"), .nameEn = QStringLiteral("Georgia")},
         CountryModel{.code = QStringLiteral("nl"), .nameEn = QStringLiteral("Netherlands")}});
    // The gate is set before the store is built, so the store's first price-list fetch waits at
    // it.
    if (holdPriceList) {
        thePriceListGate = new test::Gate;
        theBilling->priceListGate = thePriceListGate;
    }
    theStore = std::make_unique<SubscriptionsStore>(get<SubscriptionsService>(), get<DirectoryService>(),
                                                    get<BalanceService>(), get<ProxyService>(), get<OrdersService>(),
                                                    get<MainService>());
    theOrdersStore = std::make_unique<OrdersStore>(get<OrdersService>());
    // The settings store is built over the same locator services.
    theSettings = std::make_unique<SettingsStore>(SettingsStore::Services::from(l));
    for (QObject *store : std::initializer_list<QObject *>{theStore.get(), theOrdersStore.get(), theSettings.get()})
        QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    // This step is skipped when the price list is held, since that fetch waits at its gate until
    // releasePriceList.
    if (!holdPriceList) test::letSpawnedWorkEnd();
    // Cleared last, so the start-up requests and navigation of the new stores do not show in
    // requests() or locations().
    theBilling->calls.clear();
    theLocations.clear();
}

void PurchaseTestControl::releasePriceList() { releasePriceListGate(); }

void PurchaseTestControl::useLongLists() {
    QList<GroupeInfoSubModel> groups = priceList();
    groups.append({1000, {30}, {row(10, 1000, 30, 0.1)}, SubscriptionType::ipv6});
    theBilling->subscriptions = groups;
    // The store fetches again, so it takes up the fifth group.
    test::await(theStore->fetchSubscriptions());
    QList<CountryModel> countries;
    for (const char *country : {"at Austria", "be Belgium", "bg Bulgaria", "ca Canada",         "cz Czechia",
                                "dk Denmark", "ee Estonia", "fi Finland",  "fr France",         "ge Georgia",
                                "de Germany", "it Italy",   "lv Latvia",   "nl Netherlands",    "pl Poland",
                                "es Spain",   "se Sweden",  "tr Turkey",   "gb United Kingdom", "us United States"}) {
        const QString text = QString::fromLatin1(country);
        // Each entry is a two-letter code, a space and then the name; "gb United Kingdom" gives gb
        // and United Kingdom.
        countries.append(CountryModel{.code = text.left(2), .nameEn = text.mid(3)});
    }
    purchaseLocator().get<DirectoryService>()->countriesList().setItems(countries);
}

BalanceStore *PurchaseTestControl::balance() const {
    // Shared with the locator, which keeps it alive; C++ ownership stops QML from deleting it.
    BalanceStore *store = get<BalanceStore>().get();
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

void PurchaseTestControl::setBalance(double balance) {
    theBilling->balance = balance;
    // Awaited, so the new balance is loaded when this returns.
    test::await(get<BalanceService>()->fetchBalance());
}

void PurchaseTestControl::holdPrices() {
    // Any earlier gate is opened first, so calls held by it are not left waiting.
    releasePrices();
    thePricesGate = new test::Gate;
    theBilling->gates[QStringLiteral("calcOrderAmount")] = thePricesGate;
}

void PurchaseTestControl::releasePrices() { releasePricesGate(); }

void PurchaseTestControl::loadOrders(int count, bool more, bool hold) {
    // A single page; later pages come back empty.
    theOrders->pages = {PaginationResponseModel<OrderModel>{someOrders(count), more}};
    if (hold) holdOrders();
    // Spawned rather than awaited, because with `hold` the fetch waits at the gate.
    spawn(get<OrdersService>()->init());
    if (!hold) test::letSpawnedWorkEnd();
    // Cleared, so orderPagesAsked lists only the pages asked after the load.
    theOrders->calls.clear();
}

void PurchaseTestControl::holdOrders() {
    // An existing gate is kept, so holding twice still needs only one release.
    if (!theOrders->gate) theOrders->gate = new test::Gate;
}

void PurchaseTestControl::releaseOrders() {
    // Spawned work is left to end only when a page was actually held.
    if (releaseOrdersGate()) test::letSpawnedWorkEnd();
}

QStringList PurchaseTestControl::requests() const { return theBilling->calls; }

QStringList PurchaseTestControl::orderPagesAsked() const { return theOrders->calls; }

QString PurchaseTestControl::location() const { return AppRoot::of(m_engine).router().currentLocation(); }

void PurchaseTestControl::go(const QString &location) { AppRoot::of(m_engine).router().go(location); }

void PurchaseTestControl::setRussian(bool russian) {
    // Awaited, so the texts have switched when this returns.
    test::await(get<LocaleService>()->changeLocalization(russian ? LocaleEnum::ru : LocaleEnum::en));
}
