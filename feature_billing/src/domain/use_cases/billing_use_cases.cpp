/*
 * Builds the BillingUseCases bundle by asking the service locator for each of its thirteen use
 * cases.
 */
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"

// Braced values bind to members by position, so this list must follow the member order declared in
// the header.
BillingUseCases BillingUseCases::fromLocator(ServiceLocator &locator) {
    // Braced initialisation evaluates the lookups in member order.
    return BillingUseCases{
        locator.get<AutorenewProxiesUseCase>(),
        locator.get<AutorenewProxyUseCase>(),
        locator.get<RenewProxiesUseCase>(),
        locator.get<CreateOrderUseCase>(),
        locator.get<FetchPriceUseCase>(),
        locator.get<FetchBalanceseCase>(),
        locator.get<CalcAmountUseCase>(),
        locator.get<FetchPaymentUseCase>(),
        locator.get<PayUseCase>(),
        locator.get<FetchOperationsUseCase>(),
        locator.get<FetchPartnerProgramInfoUseCase>(),
        locator.get<FetchPartnerCouponsUseCase>(),
        locator.get<CreatePartnerCouponUseCase>(),
    };
}
