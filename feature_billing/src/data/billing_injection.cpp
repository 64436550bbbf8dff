/*
 * Registers the billing object graph as a chain. Each REST client sits over the shared
 * interceptors and URL switcher, an endpoint set over each client, a remote data source over each
 * endpoint set and a repository over each source. Use-case factories follow over each repository,
 * then the BillingUseCases factory. All lambdas capture the locator by reference and resolve their
 * dependencies only when their object is looked up.
 */
#include "feature_billing/src/data/billing_injection.h"

#include "data/network/clients/balance_app_server_api_client.h"
#include "data/network/clients/extend_app_server_api_client.h"
#include "domain/use_case_factories.h"
#include "feature_billing/src/data/balance_api_service.h"
#include "feature_billing/src/data/balance_remote_data_source.h"
#include "feature_billing/src/data/balance_repository_impl.h"
#include "feature_billing/src/data/extend_api_service.h"
#include "feature_billing/src/data/extend_remote_data_source.h"
#include "feature_billing/src/data/extend_repository_impl.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"

namespace {

// Failover, then re-login, then the access token, over the shared switcher.
template <typename Client>
void registerClient(ServiceLocator &locator) {
    // A lazy singleton, so one client of each type is built and shared by every endpoint set that
    // looks it up.
    locator.registerLazySingleton<Client>([&locator] {
        return std::make_shared<Client>(locator.get<AccessTokenInterceptor>(), locator.get<UpdateTokenInterceptor>(),
                                        locator.get<ApiBaseUrlSwitcher>());
    });
}

// A lazy singleton of T built over the registered Dependency.
template <typename T, typename Dependency, typename Built = T>
void registerOver(ServiceLocator &locator) {
    // Registered under T but constructed as Built, so an interface type can resolve to its
    // implementation. Built's constructor receives the Dependency looked up at that moment.
    locator.registerLazySingleton<T>([&locator] { return std::make_shared<Built>(locator.get<Dependency>()); });
}

}  // namespace

namespace BillingInjection {

void configureInjection(ServiceLocator &locator) {
    registerClient<ExtendAppServerApiClient>(locator);
    registerClient<BalanceAppServerApiClient>(locator);
    registerOver<BalanceApiService, BalanceAppServerApiClient>(locator);
    registerOver<ExtendApiService, ExtendAppServerApiClient>(locator);
    registerOver<BalanceRemoteDataSource, BalanceApiService>(locator);
    // Looked up as the domain interface BalanceRepository, built as BalanceRepositoryImpl over the
    // remote data source registered above.
    registerOver<BalanceRepository, BalanceRemoteDataSource, BalanceRepositoryImpl>(locator);
    registerOver<ExtendRemoteDataSource, ExtendApiService>(locator);
    registerUseCaseFactories<BalanceRepository, FetchPartnerCouponsUseCase, CreatePartnerCouponUseCase,
                             FetchPartnerProgramInfoUseCase, FetchBalanceseCase, PayUseCase, CalcAmountUseCase,
                             FetchOperationsUseCase, FetchPaymentUseCase, FetchPriceUseCase, CreateOrderUseCase>(
        locator);
    registerOver<ExtendRepository, ExtendRemoteDataSource, ExtendRepositoryImpl>(locator);
    registerUseCaseFactories<ExtendRepository, AutorenewProxiesUseCase, RenewProxiesUseCase, AutorenewProxyUseCase>(
        locator);
    // A factory, so each lookup yields a fresh bundle filled by fromLocator from the locator's
    // current registrations.
    locator.registerFactory<BillingUseCases>(
        [&locator] { return std::make_shared<BillingUseCases>(BillingUseCases::fromLocator(locator)); });
}

}  // namespace BillingInjection

// The registrations run synchronously, and the task finishes without suspending.
QCoro::Task<void> configureBillingInjection(ServiceLocator &locator) {
    BillingInjection::configureInjection(locator);
    co_return;
}
