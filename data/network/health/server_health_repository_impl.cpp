#include "data/network/health/server_health_repository_impl.h"

#include "data/network/mappers/transport_exception_mapper.h"
#include "data/network/remote_failure.h"
#include "shared/env_constants.h"

ServerHealthRepositoryImpl::ServerHealthRepositoryImpl(std::shared_ptr<ServerHealthDataSource> dataSource,
                                                       std::shared_ptr<ApiBaseUrlSwitcher> switcher)
    : m_dataSource(std::move(dataSource)), m_switcher(std::move(switcher)) {}

QCoro::Task<Result<bool>> ServerHealthRepositoryImpl::checkServerHealth() {
    const auto dataSource = m_dataSource;
    const auto switcher = m_switcher;
    try {
        const QStringList urls = UrlConstants::appApiBaseUrls();
        for (const QString &url : urls) {
            if (co_await dataSource->checkServerHealth(url)) {
                switcher->setActiveUrl(url);
                co_return true;
            }
        }
        co_return false;
    } catch (const RemoteFailure &failure) {
        co_return failure.error();
    } catch (const std::exception &e) {
        co_return makeRemoteException(RemoteExceptionKind::unknown, std::nullopt, std::nullopt,
                                      TransportExceptionMapper::rootOf(e));
    }
}
