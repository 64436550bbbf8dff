#pragma once

#include <memory>

#include "feature_billing/src/domain/use_cases/balance_use_cases.h"
#include "feature_billing/src/domain/use_cases/extend_use_cases.h"
#include "shared/service_locator.h"

// The thirteen billing use cases the application's billing services use,
// set at construction and never changed.
struct BillingUseCases {
    std::shared_ptr<const AutorenewProxiesUseCase> autorenewProxiesUseCase;
    std::shared_ptr<const AutorenewProxyUseCase> autorenewProxyUseCase;
    std::shared_ptr<const RenewProxiesUseCase> renewProxiesUseCase;
    std::shared_ptr<const CreateOrderUseCase> createOrderUseCase;
    std::shared_ptr<const FetchPriceUseCase> fetchPriceUseCase;
    std::shared_ptr<const FetchBalanceseCase> fetchBalanceUseCase;
    std::shared_ptr<const CalcAmountUseCase> calcAmountUseCase;
    std::shared_ptr<const FetchPaymentUseCase> fetchPaymentUseCase;
    std::shared_ptr<const PayUseCase> payUseCase;
    std::shared_ptr<const FetchOperationsUseCase> fetchOperationsUseCase;
    std::shared_ptr<const FetchPartnerProgramInfoUseCase> fetchPartnerProgramInfoUseCase;
    std::shared_ptr<const FetchPartnerCouponsUseCase> fetchPartnerCouponsUseCase;
    std::shared_ptr<const CreatePartnerCouponUseCase> createPartnerCouponUseCase;

    // A new bundle whose members are looked up in member order.
    static BillingUseCases fromLocator(ServiceLocator &locator);
};
