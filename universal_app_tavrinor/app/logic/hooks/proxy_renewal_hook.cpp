#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"

#include "feature_billing/src/domain/use_cases/extend_use_cases.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

namespace {

template <typename UseCase>
std::shared_ptr<UseCase> resolve() {
    return serviceLocator().get<UseCase>();
}

template <typename Call>
QCoro::Task<bool> succeeded(Call call) {
    auto handling = NetworkRequestHandler::handle(std::move(call));
    const std::optional<bool> answer = co_await std::move(handling);
    co_return answer.value_or(false);
}

}  // namespace

QCoro::Task<bool> FeatureProxyRenewalHook::autorenewProxies(BodyMap body) {
    return succeeded([useCase = resolve<AutorenewProxiesUseCase>(), body] { return useCase->execute(body); });
}

QCoro::Task<bool> FeatureProxyRenewalHook::autorenewProxy(BodyMap body, qint64 proxyId) {
    return succeeded(
        [useCase = resolve<AutorenewProxyUseCase>(), body, proxyId] { return useCase->execute(body, proxyId); });
}

QCoro::Task<bool> FeatureProxyRenewalHook::renewProxies(BodyMap body) {
    return succeeded([useCase = resolve<RenewProxiesUseCase>(), body] { return useCase->execute(body); });
}
