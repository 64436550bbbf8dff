#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"

#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

namespace {

// True on success, false after a failure (the handler shows it).
template <typename Call>
QCoro::Task<bool> succeeded(Call call) {
    auto handling = NetworkRequestHandler::handle(std::move(call));
    const std::optional<bool> answer = co_await std::move(handling);
    co_return answer.value_or(false);
}

}  // namespace

QCoro::Task<bool> FeatureProxyRenewalHook::autorenewProxies(BodyMap body) {
    return succeeded([useCase = m_locator.get<BillingUseCases>()->autorenewProxiesUseCase, body = std::move(body)] {
        return useCase->execute(body);
    });
}

QCoro::Task<bool> FeatureProxyRenewalHook::autorenewProxy(BodyMap body, qint64 proxyId) {
    return succeeded([useCase = m_locator.get<BillingUseCases>()->autorenewProxyUseCase, body = std::move(body),
                      proxyId] { return useCase->execute(body, proxyId); });
}

QCoro::Task<bool> FeatureProxyRenewalHook::renewProxies(BodyMap body) {
    return succeeded([useCase = m_locator.get<BillingUseCases>()->renewProxiesUseCase, body = std::move(body)] {
        return useCase->execute(body);
    });
}
