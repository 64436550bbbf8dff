/*
 * Runs the server health use case through the shared request handler, which turns any failure into
 * false.
 */
#include "universal_app_tavrinor/app/logic/session/server_health_service.h"

#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

QCoro::Task<bool> ServerHealthService::checkServerHealth() {
    return NetworkRequestHandler::handleOr(
        false, [useCase = m_useCases->checkServerHealthUseCase.get()] { return useCase->execute(); }, false);
}
