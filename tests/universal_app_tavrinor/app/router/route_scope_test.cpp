/*
 * Tests RouteScope, the store container the Router keeps per shell. AppScopes runs the
 * application's injection over fake repositories and a recording sing-box platform and builds a
 * router from AppRoutes. Its tests follow which stores a shell builds at once and which at first
 * lookup, how nested scopes share them, what leaving a shell disposes and when objects are
 * deleted. Two more tests use a hand-made table and scopes with SlowStore, whose running coroutine
 * keeps it alive after its scope lets go.
 */
#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QPointer>
#include <QQmlEngine>

#include "domain/domain_injection.h"
#include "domain/entities/session_state.h"
#include "domain/fakes/fake_repository_registration.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "singbox_bridge/daemon/recording_platform.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "support/test_gate.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/billing/balance_store.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/logic/main/main_store.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/splash/splash_store.h"
#include "universal_app_tavrinor/app/router/app_routes.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace {

// Repeated so that a deferred delete posted while an earlier one runs is also carried out.
void flushDeferredDeletes() {
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AppScopes : public ::testing::Test {
protected:
    AppScopes() {
        // The application block over in-memory repositories: the proxy
        // store takes its services from it. Its engine answers at once, so
        // the store's start reaches no daemon and ends with the test.
        SingboxClient::resetForTesting();
        SingboxClient::setPlatformFactory([] { return std::make_shared<test::RecordingPlatform>(); });
        FeatureHooks::registerHooks(locator);
        DomainFakes::registerFakeRepositories(locator);
        DomainInjection::configureInjection(locator);
        AppInjection::initApp(locator);
        // The balance store lives in the locator, not in a route scope, with dispose as its
        // cleanup. A main scope finds it but does not count it as its own.
        locator.registerLazySingleton<BalanceStore>(
            [this] {
                return Providers::makeShared<BalanceStore>(std::make_shared<BalanceService>(BillingUseCases{}),
                                                           locator.get<MainService>());
            },
            {}, [](BalanceStore &store) { store.dispose(); });
        // The guard reads mayEnter on each call, and no test here changes it from true.
        router = std::make_unique<Router>(AppRoutes::table(locator), [this] { return mayEnter; });
    }
    // The stores go first: the work they started (the main store's init, the
    // proxy store's loops) ends then, while the services it uses are still
    // there.
    void TearDown() override {
        router.reset();
        flushDeferredDeletes();
        EXPECT_TRUE(test::letSpawnedWorkEnd()) << "the work of the stores did not end";
    }
    ~AppScopes() override {
        // Resetting the router again after TearDown does nothing, and it still goes before the
        // locator. The client is reset so its platform factory does not carry into the next test.
        router.reset();
        locator.reset();
        flushDeferredDeletes();
        SingboxClient::resetForTesting();
    }

    // The orders pages asked so far: one per init of a main store.
    qsizetype ordersRequests() {
        // The reference dynamic_cast throws std::bad_cast if the registered repository is not the
        // fake.
        return dynamic_cast<DomainFakes::FakeOrdersRepository &>(*locator.get<OrdersRepository>()).calls.size();
    }

    bool mayEnter = true;
    ServiceLocator locator;
    std::unique_ptr<Router> router;
};

// A store whose work outlives the scope that made it: it holds itself while
// it waits for the gate, then writes to its members.
class SlowStore : public QObject, public std::enable_shared_from_this<SlowStore> {
    Q_OBJECT
public:
    // Calls shared_from_this, so the store must be owned by a shared_ptr. self is held across the
    // co_await, so the store outlives a scope that drops it until the gate opens.
    QCoro::Task<void> work(test::Gate *gate) {
        auto self = shared_from_this();
        auto opened = qCoro(gate, &test::Gate::opened);
        co_await std::move(opened);
        m_steps.append(QStringLiteral("after the gate"));
        m_finished = true;
    }
    // Only marks the store; the work already started keeps running.
    void dispose() { m_disposed = true; }
    bool isDisposed() const { return m_disposed; }
    bool isFinished() const { return m_finished; }

private:
    QStringList m_steps;
    bool m_disposed = false;
    bool m_finished = false;
};

}  // namespace

TEST_F(AppScopes, TheSplashShellBuildsItsStoreAtOnce) {
    RouteScope *splash = router->scopeOf(QStringLiteral("splash"));
    ASSERT_NE(splash, nullptr);
    // The splash scope exists and has built its store right after the router is made, before any
    // navigation.
    EXPECT_TRUE(splash->isCreated(QStringLiteral("SplashStore")));
}

TEST_F(AppScopes, TheMainShellBuildsMainStoreOnceAndTheOthersAtTheirLookup) {
    router->go(QStringLiteral("/home"));
    RouteScope *main = router->scopeOf(QStringLiteral("main"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(router->scopeOf(QStringLiteral("splash")), nullptr);
    // MainStore is built on entering; its init asks for one orders page, which ordersRequests
    // counts.
    ASSERT_TRUE(main->isCreated(QStringLiteral("MainStore")));
    const auto mainStore = main->get<MainStore>();
    EXPECT_EQ(ordersRequests(), 1) << "its init ran once";
    EXPECT_FALSE(main->isCreated(QStringLiteral("ProxyStore")));
    EXPECT_FALSE(main->isCreated(QStringLiteral("OrdersStore")));

    // A page in the tab shell reaches the main shell's stores through its own scope.
    RouteScope *tabs = router->scopeFor(router->pages().back());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->shellId(), QStringLiteral("mainTabs"));
    // The lookup from the tab scope builds ProxyStore in the main scope, and a second lookup
    // returns the same object.
    const auto proxyStore = tabs->get<ProxyStore>();
    ASSERT_NE(proxyStore, nullptr);
    EXPECT_TRUE(main->isCreated(QStringLiteral("ProxyStore")));
    EXPECT_EQ(tabs->get<ProxyStore>(), proxyStore);

    router->push(QStringLiteral("/account"));
    router->go(QStringLiteral("/settings"));
    // Moving within the main flow keeps the same scope and store, so init does not run again.
    EXPECT_EQ(router->scopeOf(QStringLiteral("main")), main);
    EXPECT_EQ(main->get<MainStore>(), mainStore);
    EXPECT_EQ(ordersRequests(), 1);
}

TEST_F(AppScopes, LeavingTheMainFlowDisposesWhatItCreatedButNotTheBalanceStore) {
    router->go(QStringLiteral("/home"));
    RouteScope *main = router->scopeOf(QStringLiteral("main"));
    const auto mainStore = main->get<MainStore>();
    const auto proxyStore = main->get<ProxyStore>();
    const auto balanceStore = main->get<BalanceStore>();
    ASSERT_NE(balanceStore, nullptr);
    EXPECT_EQ(balanceStore, locator.get<BalanceStore>());
    // The store is reached through main but built by the locator, so the scope does not list it as
    // created, and leaving the scope leaves the store alone.
    EXPECT_FALSE(main->isCreated(QStringLiteral("BalanceStore")));

    router->go(QStringLiteral("/login"));
    EXPECT_EQ(router->scopeOf(QStringLiteral("main")), nullptr);
    EXPECT_TRUE(mainStore->isDisposed());
    EXPECT_TRUE(proxyStore->isDisposed());
    EXPECT_FALSE(balanceStore->isDisposed());
    EXPECT_EQ(locator.get<BalanceStore>(), balanceStore);

    // Coming back builds a new MainStore, which runs its init again.
    router->go(QStringLiteral("/home"));
    // Coming back builds a fresh scope and store, whose init makes the second orders request.
    const auto again = router->scopeOf(QStringLiteral("main"))->get<MainStore>();
    EXPECT_NE(again, mainStore);
    EXPECT_EQ(ordersRequests(), 2);
}

TEST_F(AppScopes, StoresLeftBehindAreDestroyedOnceNothingHoldsThem) {
    router->go(QStringLiteral("/home"));
    // QPointers own nothing and turn null once the object is deleted; the test itself keeps no
    // shared_ptr to the store.
    QPointer<MainStore> mainStore = router->scopeOf(QStringLiteral("main"))->get<MainStore>().get();
    QPointer<RouteScope> scope = router->scopeOf(QStringLiteral("main"));
    router->go(QStringLiteral("/splash"));
    ASSERT_TRUE(scope);  // the scope goes later, after the pages that showed it
    flushDeferredDeletes();
    // The flush deletes the scope, and the store goes with it.
    EXPECT_FALSE(scope);
    EXPECT_FALSE(mainStore);
}

TEST(RouteScopeLifetime, AStoreDroppedWhileItsCoroutineRunsLivesUntilItEnds) {
    test::Gate gate;
    QPointer<SlowStore> store;
    std::vector<RouteNode> table{
        RouteNode::shell(QStringLiteral("slow"), QStringLiteral("ShellFrame"),
                         {Providers::eager<SlowStore>(
                             [&](RouteScope &) {
                                 auto made = Providers::makeShared<SlowStore>();
                                 store = made.get();
                                 spawn(made->work(&gate));
                                 return made;
                             },
                             &SlowStore::dispose)},
                         {RouteNode::route(QStringLiteral("/slow"), QStringLiteral("SlowScreen"))}),
        RouteNode::route(QStringLiteral("/splash"), QStringLiteral("SplashScreen")),
    };
    Router router(std::move(table), [] { return true; });
    router.go(QStringLiteral("/slow"));
    ASSERT_TRUE(store);

    router.go(QStringLiteral("/splash"));
    flushDeferredDeletes();
    // After leaving and flushing, the store survives because its coroutine holds it: it is
    // disposed but not finished.
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->isDisposed());
    EXPECT_FALSE(store->isFinished());

    gate.open();
    // The wait also stops if the store is already gone; the last flush then shows that nothing
    // holds it any more.
    ASSERT_TRUE(test::waitUntil([&] { return !store || store->isFinished(); }));
    flushDeferredDeletes();
    EXPECT_FALSE(store);
}

TEST(RouteScopeLifetime, LookupsGoOutwardAndStopAtADisposedScope) {
    int built = 0;
    auto outer = std::make_unique<RouteScope>(QStringLiteral("outer"),
                                              std::vector<Provider>{Providers::lazy<SlowStore>([&](RouteScope &) {
                                                  ++built;
                                                  return Providers::makeShared<SlowStore>();
                                              })},
                                              nullptr);
    RouteScope inner(QStringLiteral("inner"), {}, outer.get());
    EXPECT_NE(inner.get<SlowStore>(), nullptr);
    // The inner scope has no provider, so its lookup goes out to the outer scope and gets the one
    // instance built there.
    EXPECT_EQ(inner.get<SlowStore>(), outer->get<SlowStore>());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(inner.get<MainStore>(), nullptr);
    // What QML looks up stays the scope's: the engine's collector never takes it.
    QObject *forQml = inner.get(QStringLiteral("SlowStore"));
    ASSERT_NE(forQml, nullptr);
    // An object returned by the name lookup is marked CppOwnership, so the QML engine's garbage
    // collector never deletes it.
    EXPECT_EQ(QQmlEngine::objectOwnership(forQml), QQmlEngine::CppOwnership);

    outer->dispose();
    // Once the outer scope is disposed, a lookup through it finds nothing, and still nothing after
    // the scope is destroyed.
    EXPECT_EQ(inner.get<SlowStore>(), nullptr);
    outer.reset();
    EXPECT_EQ(inner.get<SlowStore>(), nullptr);
    flushDeferredDeletes();
}

#include "route_scope_test.moc"
