#pragma once

#include <memory>

#include "data/network/api_base_url_switcher.h"
#include "data/network/health/server_health_data_source.h"
#include "domain/repositories/server_health_repository.h"

// Probes the base URLs in list order, one at a time, and makes the first that
// answers the active one. No answer: false, the active URL unchanged.
class ServerHealthRepositoryImpl : public ServerHealthRepository {
public:
    ServerHealthRepositoryImpl(std::shared_ptr<ServerHealthDataSource> dataSource,
                               std::shared_ptr<ApiBaseUrlSwitcher> switcher);

    QCoro::Task<Result<bool>> checkServerHealth() override;

private:
    std::shared_ptr<ServerHealthDataSource> m_dataSource;
    std::shared_ptr<ApiBaseUrlSwitcher> m_switcher;
};
