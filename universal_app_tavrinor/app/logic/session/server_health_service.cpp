#include "universal_app_tavrinor/app/logic/session/server_health_service.h"

#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

QCoro::Task<bool> ServerHealthService::checkServerHealth() {
    auto checking = NetworkRequestHandler::handle(
        [useCase = m_useCases->checkServerHealthUseCase.get()] { return useCase->execute(); }, {}, false);
    const std::optional<bool> healthy = co_await std::move(checking);
    co_return healthy.value_or(false);
}
