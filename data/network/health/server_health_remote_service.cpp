#include "data/network/health/server_health_remote_service.h"

#include "data/network/clients/server_health_app_server_api_client.h"

ServerHealthRemoteService::ServerHealthRemoteService(std::shared_ptr<ApiBaseUrlSwitcher> switcher)
    : m_switcher(std::move(switcher)) {}

QCoro::Task<bool> ServerHealthRemoteService::checkServerHealth(QString baseUrl) {
    // The client lives in this frame for the whole probe.
    const auto client = std::make_unique<ServerHealthAppServerApiClient>(m_switcher, std::move(baseUrl));
    try {
        // Stored before it is awaited: see the note on RestApiClient::request.
        auto probe = client->request<nlohmann::ordered_json>(RestMethod::get, QStringLiteral("/health-check"));
        co_await std::move(probe);
        co_return true;
    } catch (...) {
        co_return false;
    }
}
