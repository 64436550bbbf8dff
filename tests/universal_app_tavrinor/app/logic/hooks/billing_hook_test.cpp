/*
 * Tests the billing hook against a fake balance repository. The fixture builds a hook on its own
 * locator and awaits its initialize. It then swaps in the fake balance and renewal repositories. A
 * second locator of domain fakes backs the lazily built main service. Tests read the balance text
 * through a route scope holding the hook's providers, and reset the services to get a fresh store
 * at zero. One test gates a refresh to show that a store dropped mid-refresh is disposed at once
 * but deleted only after the refresh ends.
 */
#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QPointer>

#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "fake_balance_repository.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"
#include "feature_billing/src/domain/repositories/balance_repository.h"
#include "feature_billing/src/domain/repositories/extend_repository.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "support/test_gate.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/billing/balance_service.h"
#include "universal_app_tavrinor/app/logic/billing/balance_store.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/router/route_scope.h"

namespace {

using billingtest::failure;
using billingtest::FakeBalanceRepository;
using billingtest::FakeExtendRepository;

// Three passes, because a deferred deletion can queue further deferred deletions, and one pass
// could leave objects alive past the test.
void flushDeferredDeletes() {
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The hook's registrations over a fake balance repository.
class BillingHookTest : public ::testing::Test {
protected:
    BillingHookTest() {
        locator.registerSingleton<BillingHook>(hook);
        // The main service over the in-memory fakes of its own small locator.
        DomainFakes::registerFakeRepositories(domain);
        DomainInjection::configureInjection(domain);
        // Lazy, so the main service and its use-case bundle over the domain locator are built only
        // if a test asks for them.
        locator.registerLazySingleton<MainService>([this] {
            return std::make_shared<MainService>(std::make_shared<AppUseCases>(domain),
                                                 std::make_shared<SystemUrlOpener>());
        });
        test::await(hook->initialize());
        // The unregister comes after initialize, so it removes the repository the hook registered
        // there, and every later lookup reaches the fake.
        locator.unregister<BalanceRepository>();
        locator.registerSingleton<BalanceRepository>(repository);
        locator.unregister<ExtendRepository>();
        locator.registerSingleton<ExtendRepository>(std::make_shared<FakeExtendRepository>());
    }
    ~BillingHookTest() override {
        // The locator is reset before the flush so that objects it releases with deleteLater are
        // deleted before the next test.
        locator.reset();
        flushDeferredDeletes();
    }

    ServiceLocator domain;
    ServiceLocator locator;
    // Declared after both locators, so the hook gets a locator already constructed; members are
    // destroyed in reverse order, so the hook goes before the locators.
    std::shared_ptr<FeatureBillingHook> hook = std::make_shared<FeatureBillingHook>(locator);
    std::shared_ptr<FakeBalanceRepository> repository = std::make_shared<FakeBalanceRepository>();
};

}  // namespace

// The text keeps at least one decimal and all the digits it needs: 100 gives "$100.0" and
// 1234567.25 keeps both decimals. A negative value keeps its sign after the dollar, as in "$-3.0".
TEST(BillingBalanceText, ShortestFormWithAFractionalPart) {
    const std::pair<double, const char *> cases[] = {
        {12.5, "$12.5"}, {0.0, "$0.0"}, {100.0, "$100.0"}, {0.1, "$0.1"}, {-3.0, "$-3.0"}, {1234567.25, "$1234567.25"},
    };
    for (const auto &[balance, text] : cases)
        EXPECT_EQ(FeatureBillingHook::balanceText(balance), QString::fromLatin1(text)) << balance;
}

TEST_F(BillingHookTest, BillingIsAvailable) { EXPECT_TRUE(isBillingAvailable(locator)); }

TEST_F(BillingHookTest, ReadBalanceShowsTheProvidedStoreAndResetStartsFromZero) {
    // The scope named "main" holds the hook's providers, so readBalance finds a store above it;
    // 12.5 is the fake's balance.
    RouteScope scope(QStringLiteral("main"), hook->createProviders(), nullptr);
    test::await(hook->updateBalance());
    EXPECT_EQ(hook->readBalance(scope), QStringLiteral("$12.5"));

    const auto before = locator.get<BalanceStore>();
    // After the reset the same scope reads "$0.0", so readBalance follows the store now
    // registered, not the one it saw first.
    test::await(hook->resetServices());
    EXPECT_TRUE(before->isDisposed());
    const auto after = locator.get<BalanceStore>();
    EXPECT_NE(after, before);
    EXPECT_EQ(after->balance(), 0.0);
    EXPECT_EQ(hook->readBalance(scope), QStringLiteral("$0.0"));

    repository->balance = 100;
    test::await(hook->updateBalance());
    EXPECT_EQ(hook->readBalance(scope), QStringLiteral("$100.0"));
    scope.dispose();
}

// A renewal charges the balance: its history shows the charge as well as
// the balance does, not the list of the sign-in.
TEST_F(BillingHookTest, AfterARenewalTheHistoryOfOperationsIsLoadedAgain) {
    repository->operations = QList<OperationModel>{};
    test::await(locator.get<BalanceService>()->init());
    ASSERT_EQ(locator.get<BalanceService>()->operations().size(), 0);

    repository->balance = 9.5;
    repository->operations = QList<OperationModel>{{701, QStringLiteral("-3.00"), QStringLiteral("Balance"), {}}};
    test::await(hook->updateBalance());
    EXPECT_EQ(locator.get<BalanceStore>()->balance(), 9.5);
    ASSERT_EQ(locator.get<BalanceService>()->operations().size(), 1);
    EXPECT_EQ(locator.get<BalanceService>()->operations().items().at(0).id, 701);

    // No balance came (the handler told the user): the list is not asked for
    // a second message about the same failure.
    repository->balanceFails = true;
    repository->operations.reset();
    test::await(hook->updateBalance());
    EXPECT_EQ(locator.get<BalanceService>()->operations().size(), 1);
}

TEST_F(BillingHookTest, ReadBalanceWithoutAStoreAboveIsAProgrammingError) {
    // No providers, so there is no BalanceStore above this scope.
    RouteScope scope(QStringLiteral("elsewhere"), {}, nullptr);
    EXPECT_THROW(hook->readBalance(scope), std::logic_error);
}

TEST_F(BillingHookTest, LoadDataWaitsForBothLoadsWhateverTheirOutcome) {
    // Both loads are awaited: the balance arrives even though the other load fails.
    test::await(hook->loadData());  // the price list fails, the balance comes
    EXPECT_EQ(locator.get<BalanceStore>()->balance(), 12.5);
}

TEST_F(BillingHookTest, AStoreDroppedDuringItsRefreshFinishesClean) {
    test::Gate gate;
    // The gate holds the fake's answer, so the refresh stays in flight until the test opens it.
    repository->gate = &gate;
    QPointer<BalanceStore> store = locator.get<BalanceStore>().get();
    // With an external payment marked, resuming starts a refresh, as the assert below checks.
    store->markExternalPaymentStarted();
    spawn(hook->onAppResumed());
    ASSERT_TRUE(store->isRefreshing());

    test::await(hook->resetServices());  // sign-out while the refresh waits
    flushDeferredDeletes();
    // The store is disposed but still exists, because its refresh has not finished.
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->isDisposed());

    gate.open();
    // The store is either deleted or no longer refreshing.
    ASSERT_TRUE(test::waitUntil([&] { return !store || !store->isRefreshing(); }));
    flushDeferredDeletes();
    // The store is deleted once its refresh has ended, and its late answer does not reach the new
    // store, which stays at zero.
    EXPECT_FALSE(store);
    EXPECT_EQ(locator.get<BalanceStore>()->balance(), 0.0);
}
