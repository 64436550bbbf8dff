#pragma once

#include <memory>

#include "domain/repositories/proxy_traffic_repository.h"

class AppDatabase;

// Locally counted traffic and the engine counter's checkpoint, in the local database.
class ProxyTrafficRepositoryImpl : public ProxyTrafficRepository {
public:
    explicit ProxyTrafficRepositoryImpl(std::shared_ptr<AppDatabase> database);

    // The checkpoint is stored under the traffic model's key (the checkpoint
    // model's own key is not used).
    QCoro::Task<void> save(ProxyTrafficCheckpointModel checkpoint, ProxyTrafficModel traffic) override;
    QCoro::Task<QList<ProxyTrafficModel>> fetchAll() override;
    QCoro::Task<std::optional<ProxyTrafficCheckpointModel>> fetchCheckpoint() override;
    QCoro::Task<void> clearCheckpoint() override;

private:
    std::shared_ptr<AppDatabase> m_database;
};
