/*
 * Prepares the engine of the balance pages' QML tests and serves the BalanceTest singleton. The
 * process's locator is filled once as a run fills it, and the billing hook is initialized. The
 * balance and extend repositories are then swapped for a scripted backend and a failing one. An
 * AppRoot on the engine supplies the router behind the navigation service. The control's loaders
 * write rows or payment systems into the scripted backend and await the service's fetch. They then
 * clear the recorded calls, so a test sees only requests it made itself.
 */
#include "universal_app_tavrinor/app/balance/balance_qml_setup.h"

#include <QQmlEngine>

#include "shared/spawn.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/billing/balance_store.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/router.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/qml/find.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "universal_app_tavrinor/support/scene_graph_leftovers.h"
#include "app/logic/billing/scripted_balance_repository.h"
#include "universal_app_tavrinor/support/app_registrations.h"

namespace {

// Shared by every engine and control, so tests read the same backend instance that the locator is
// given.
std::shared_ptr<billingtest::ScriptedBalanceRepository> theBackend =
    std::make_shared<billingtest::ScriptedBalanceRepository>();

// The process's locator (the stores reach the navigation service through
// it), filled as a run fills it over the in-memory fakes.
ServiceLocator &billingLocator() {
    // Filled on the first call only. Later calls, including the second one in qmlEngineAvailable
    // and those of the control, get the same locator.
    static ServiceLocator &locator = []() -> ServiceLocator & {
        ServiceLocator &l = serviceLocator();
        l.reset();
        apptest::registerAsARun(l);
        // Awaited inside the static initializer, so the hook is initialized before the two
        // repositories are replaced below.
        test::await(l.get<BillingHook>()->initialize());
        l.unregister<BalanceRepository>();
        l.registerSingleton<BalanceRepository>(theBackend);
        l.unregister<ExtendRepository>();
        // A new failing repository takes the place of the extend endpoints.
        l.registerSingleton<ExtendRepository>(std::make_shared<billingtest::FailingExtendRepository>());
        return l;
    }();
    return locator;
}

}  // namespace

void BalanceQmlSetup::qmlEngineAvailable(QQmlEngine *engine) {
    TavrinorMain::registerQmlModule(*engine);
    AppRoot::Options options;
    options.locator = &billingLocator();
    auto *root = new AppRoot(*engine, options);  // a child of the engine
    // As the start-up does: the stores navigate the run's router.
    billingLocator().get<NavigationService>()->setRouter(&root->router());
    qmlRegisterSingletonType<TestControl>("TavrinorTest", 1, 0, "TestControl",
                                          [](QQmlEngine *e, QJSEngine *) { return new TestControl(e); });
    Find::registerForQml();
    qmlRegisterSingletonType<BalanceTestControl>("TavrinorTest", 1, 0, "BalanceTest",
                                                 [](QQmlEngine *e, QJSEngine *) { return new BalanceTestControl(e); });
}

// Spawned work is let end first, then the base class's cleanup runs.
void BalanceQmlSetup::cleanupTestCase() {
    test::letSpawnedWorkEnd();
    QmlTestSetup::cleanupTestCase();
}

// C++ ownership keeps QML's garbage collector from deleting a parentless store that the locator
// still holds.
BalanceStore *BalanceTestControl::store() {
    BalanceStore *store = billingLocator().get<BalanceStore>().get();
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

// resetServices is awaited first. Clearing the calls, pages and systems afterwards drops anything
// recorded during the reset as well.
void BalanceTestControl::reset() {
    test::await(billingLocator().get<BillingHook>()->resetServices());
    theBackend->calls.clear();
    theBackend->pages.clear();
    theBackend->systems.clear();
}

// Every row gets the same date and amount; first 1201 and count 6 give rows 1201 to 1206. The
// single page replaces earlier ones. The fetch is awaited, so the store holds the rows on return,
// and its calls are then cleared.
void BalanceTestControl::loadOperations(int first, int count, const QString &payDate, const QString &amount) {
    QList<OperationModel> rows = billingtest::operations(first, count);
    for (OperationModel &row : rows) {
        row.payDate = payDate;
        row.amount = amount;
    }
    theBackend->pages = {billingtest::page(rows)};
    test::await(billingLocator().get<BalanceService>()->fetchOperations(true));
    theBackend->calls.clear();
}

void BalanceTestControl::loadPaymentSystems() {
    // Three methods in two systems; the Crypto method has empty names in both languages.
    theBackend->systems = {
        PaymentModel{.name = QStringLiteral("Cards"),
                     .methods = {billingtest::method(1, "VISA Card", "Виза"), billingtest::method(2, "Bank", "Карта")}},
        PaymentModel{.name = QStringLiteral("Crypto"), .methods = {billingtest::method(3, "", "")}},
    };
    test::await(billingLocator().get<BalanceService>()->fetchPaymentMethods());
    theBackend->calls.clear();
}

// QList::value gives a default item for a row out of range instead of failing.
void BalanceTestControl::choosePaymentSystem(int row) {
    const auto store = billingLocator().get<BalanceStore>();
    store->changePaymentSystem(store->paymentMethodsList().items().value(row));
}

QStringList BalanceTestControl::requests() const { return theBackend->calls; }

// Resolved through this control's engine and its root, not through the locator.
QString BalanceTestControl::location() const { return AppRoot::of(m_engine).router().currentLocation(); }

billingtest::ScriptedBalanceRepository &BalanceTestControl::backend() { return *theBackend; }

void BalanceTestControl::go(const QString &location) { AppRoot::of(m_engine).router().go(location); }
