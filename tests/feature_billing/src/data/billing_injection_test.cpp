/*
 * Checks how configureBillingInjection wires billing into a ServiceLocator: registering builds
 * nothing, the API clients and repositories are built once and shared, and every lookup of
 * BillingUseCases or a use case gives a new object. DataLayerDoubles registers the three
 * data-layer factories the clients are built from and counts each call, so the counts show how
 * often client construction reached into the data layer. Billing can be configured before the data
 * layer, as long as the data layer is registered before the first lookup.
 */
#include <gtest/gtest.h>

#include "data/network/auth/refresh_token_repository_impl.h"
#include "feature_billing/src/data/balance_remote_data_source.h"
#include "feature_billing/src/data/billing_injection.h"
#include "feature_billing/src/data/extend_remote_data_source.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "support/test_support.h"
#include "data/network/auth/in_memory_token_store.h"

namespace {

// The data layer's three registrations the billing clients are built from,
// counting how often each is looked up.
struct DataLayerDoubles {
    // Each counter rises once per factory call, so two clients built from one of each give 2 per
    // counter.
    int accessLookups = 0;
    int updateLookups = 0;
    int switcherLookups = 0;

    void registerIn(ServiceLocator &locator) {
        // One store per registration, shared by both interceptors; the switcher factory hands out
        // this same instance on every call.
        auto store = std::make_shared<InMemoryTokenStore>();
        auto switcher = std::make_shared<ApiBaseUrlSwitcher>();
        locator.registerFactory<ApiBaseUrlSwitcher>([this, switcher] {
            ++switcherLookups;
            return switcher;
        });
        locator.registerFactory<AccessTokenInterceptor>([this, store] {
            ++accessLookups;
            return std::make_shared<AccessTokenInterceptor>(store);
        });
        // Each call builds a new refresh repository, over the same store and switcher as the other
        // factories.
        locator.registerFactory<UpdateTokenInterceptor>([this, store, switcher] {
            ++updateLookups;
            return std::make_shared<UpdateTokenInterceptor>(
                store, std::make_shared<RefreshTokenRepositoryImpl>(store, switcher));
        });
    }
    // After the first bundle this is 2 + 2 + 2 = 6.
    int lookups() const { return accessLookups + updateLookups + switcherLookups; }
};

}  // namespace

TEST(BillingInjection, RegisteringCreatesNothingAndTheFirstBundleCreatesOneOfEachClient) {
    ServiceLocator locator;
    DataLayerDoubles data;
    data.registerIn(locator);
    // No data-layer factory has been called yet, so configuring only registers factories.
    test::await(configureBillingInjection(locator));
    EXPECT_EQ(data.lookups(), 0);

    const auto first = locator.get<BillingUseCases>();
    // Two clients, each built once from one of each.
    EXPECT_EQ(data.accessLookups, 2);
    EXPECT_EQ(data.updateLookups, 2);
    EXPECT_EQ(data.switcherLookups, 2);

    // The total stays at 6, so the second bundle reuses the clients that were already built.
    const auto second = locator.get<BillingUseCases>();
    EXPECT_EQ(data.lookups(), 6);
    // The bundle and its use cases are new on each lookup.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(first->payUseCase.get(), second->payUseCase.get());
    // The repository under them is shared.
    EXPECT_EQ(first->payUseCase->repository(), second->payUseCase->repository());
    // Renewing and auto-renewal use the same extend repository.
    EXPECT_EQ(first->renewProxiesUseCase->repository(), second->autorenewProxyUseCase->repository());
    EXPECT_EQ(locator.get<BalanceAppServerApiClient>(), locator.get<BalanceAppServerApiClient>());
    // The two client types have unrelated pointer types, so both are cast to void * to compare
    // their addresses.
    EXPECT_NE(static_cast<void *>(locator.get<BalanceAppServerApiClient>().get()),
              static_cast<void *>(locator.get<ExtendAppServerApiClient>().get()));
}

TEST(BillingInjection, RepositoriesAreSharedAndUseCasesAreNew) {
    ServiceLocator locator;
    DataLayerDoubles data;
    data.registerIn(locator);
    // Synchronous form of the registration; nothing has to be awaited.
    BillingInjection::configureInjection(locator);

    EXPECT_EQ(locator.get<BalanceRepository>(), locator.get<BalanceRepository>());
    EXPECT_EQ(locator.get<ExtendRepository>(), locator.get<ExtendRepository>());
    const auto pay1 = locator.get<PayUseCase>();
    const auto pay2 = locator.get<PayUseCase>();
    EXPECT_NE(pay1, pay2);
    EXPECT_EQ(pay1->repository(), pay2->repository());
    // The use case holds the same BalanceRepository that the locator hands out directly.
    EXPECT_EQ(pay1->repository(), locator.get<BalanceRepository>());
    EXPECT_TRUE(locator.isRegistered<BalanceRemoteDataSource>());
    EXPECT_TRUE(locator.isRegistered<ExtendRemoteDataSource>());
    EXPECT_TRUE(locator.isRegistered<BalanceApiService>());
    EXPECT_TRUE(locator.isRegistered<ExtendApiService>());
}

TEST(BillingInjection, ALookupBeforeTheDataLayerFailsWithTheLocatorsError) {
    ServiceLocator locator;
    test::await(configureBillingInjection(locator));
    // Without the data layer's registrations, resolving billing fails with the locator's own
    // std::logic_error.
    EXPECT_THROW(locator.get<BillingUseCases>(), std::logic_error);
    EXPECT_THROW(locator.get<BalanceRepository>(), std::logic_error);

    // Once the data layer has registered, the same locator serves them.
    DataLayerDoubles data;
    data.registerIn(locator);
    // The failed lookups above left nothing behind that blocks a later one.
    EXPECT_NO_THROW(locator.get<BillingUseCases>());
}
