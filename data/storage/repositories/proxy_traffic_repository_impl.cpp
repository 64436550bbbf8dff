/*
 * Maps per-key traffic totals and the single checkpoint between domain models and AppDatabase,
 * awaiting each database call. Every method copies the database pointer first, so the database
 * outlives the suspension.
 */
#include "data/storage/repositories/proxy_traffic_repository_impl.h"

#include "data/storage/database/app_database.h"

ProxyTrafficRepositoryImpl::ProxyTrafficRepositoryImpl(std::shared_ptr<AppDatabase> database)
    : m_database(std::move(database)) {}

QCoro::Task<void> ProxyTrafficRepositoryImpl::save(ProxyTrafficCheckpointModel checkpoint, ProxyTrafficModel traffic) {
    auto database = m_database;
    // One call stores the key's downloaded total together with the checkpoint's sing-box byte
    // count. The checkpoint's own trafficKey is not passed, only traffic.trafficKey.
    co_await database->saveProxyTraffic(traffic.trafficKey, traffic.downloadedBytes, checkpoint.singboxDownloadedBytes);
}

QCoro::Task<QList<ProxyTrafficModel>> ProxyTrafficRepositoryImpl::fetchAll() {
    auto database = m_database;
    QList<ProxyTrafficModel> result;
    for (const auto &row : co_await database->getAllProxyTraffic())
        result.append({row.trafficKey, row.downloadedBytes});
    co_return result;
}

QCoro::Task<std::optional<ProxyTrafficCheckpointModel>> ProxyTrafficRepositoryImpl::fetchCheckpoint() {
    auto database = m_database;
    const auto row = co_await database->getProxyTrafficCheckpoint();
    // No checkpoint row reads as none.
    if (!row) co_return std::nullopt;
    co_return ProxyTrafficCheckpointModel{row->trafficKey, row->singboxDownloadedBytes};
}

QCoro::Task<void> ProxyTrafficRepositoryImpl::clearCheckpoint() {
    auto database = m_database;
    co_await database->clearProxyTrafficCheckpoint();
}
