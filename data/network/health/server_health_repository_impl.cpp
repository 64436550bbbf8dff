/*
 * Implements the repository's health check. probeInOrder asks the data source about each base URL
 * in turn and activates the first one that answers true, and resultOf wraps that bool in a Result.
 */
#include "data/network/health/server_health_repository_impl.h"

#include "data/network/result_of.h"

ServerHealthRepositoryImpl::ServerHealthRepositoryImpl(std::shared_ptr<ServerHealthDataSource> dataSource,
                                                       std::shared_ptr<ApiBaseUrlSwitcher> switcher)
    : m_dataSource(std::move(dataSource)), m_switcher(std::move(switcher)) {}

namespace {
// Both pointers are taken by value, so the coroutine frame owns them and does not depend on the
// repository outliving the probes.
QCoro::Task<bool> probeInOrder(std::shared_ptr<ServerHealthDataSource> dataSource,
                               std::shared_ptr<ApiBaseUrlSwitcher> switcher) {
    // The URL list is copied once, so the loop walks a fixed list while it awaits the probes.
    const QStringList urls = switcher->baseUrls();
    for (const QString &url : urls) {
        auto probe = dataSource->checkServerHealth(url);
        if (co_await std::move(probe)) {
            switcher->setActiveUrl(url);
            co_return true;
        }
    }
    co_return false;
}
}  // namespace

QCoro::Task<Result<bool>> ServerHealthRepositoryImpl::checkServerHealth() {
    // Unlike the data sources, this check keeps what it caught as the root cause.
    return resultOf(probeInOrder(m_dataSource, m_switcher), RootCause::kept);
}
