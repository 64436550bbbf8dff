#pragma once

#include <QCoroTask>
#include <QList>
#include <optional>

#include "domain/entities/proxy_traffic_model.h"

// Locally counted traffic and the engine counter's checkpoint. Failures are thrown.
class ProxyTrafficRepository {
public:
    virtual ~ProxyTrafficRepository() = default;

    virtual QCoro::Task<void> save(ProxyTrafficCheckpointModel checkpoint, ProxyTrafficModel traffic) = 0;
    virtual QCoro::Task<QList<ProxyTrafficModel>> fetchAll() = 0;
    virtual QCoro::Task<std::optional<ProxyTrafficCheckpointModel>> fetchCheckpoint() = 0;
    virtual QCoro::Task<void> clearCheckpoint() = 0;
};
