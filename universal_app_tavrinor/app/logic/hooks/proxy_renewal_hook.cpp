/*
 * Implements the renewal hook by forwarding each call to a billing use case, wrapped by
 * NetworkRequestHandler::handleOr with false as the fallback result.
 */
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"

#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

QCoro::Task<bool> FeatureProxyRenewalHook::autorenewProxies(BodyMap body) {
    // The use case is looked up when this method runs, and it is captured by value with the moved
    // body, so the lambda does not refer to this call's parameters.
    return NetworkRequestHandler::handleOr(false, [useCase = m_locator.get<BillingUseCases>()->autorenewProxiesUseCase,
                                                   body = std::move(body)] { return useCase->execute(body); });
}

QCoro::Task<bool> FeatureProxyRenewalHook::autorenewProxy(BodyMap body, qint64 proxyId) {
    return NetworkRequestHandler::handleOr(
        false, [useCase = m_locator.get<BillingUseCases>()->autorenewProxyUseCase, body = std::move(body), proxyId] {
            return useCase->execute(body, proxyId);
        });
}

QCoro::Task<bool> FeatureProxyRenewalHook::renewProxies(BodyMap body) {
    return NetworkRequestHandler::handleOr(false, [useCase = m_locator.get<BillingUseCases>()->renewProxiesUseCase,
                                                   body = std::move(body)] { return useCase->execute(body); });
}
