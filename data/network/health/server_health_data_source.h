/*
 * Declares the health-check data source and its remote form, which hands each base URL to a
 * ServerHealthRemoteService and returns that service's boolean answer unchanged.
 */
#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "data/network/health/server_health_remote_service.h"

class ServerHealthDataSource {
public:
    virtual ~ServerHealthDataSource() = default;
    virtual QCoro::Task<bool> checkServerHealth(QString baseUrl) = 0;
};

class ServerHealthRemoteDataSource : public ServerHealthDataSource {
public:
    explicit ServerHealthRemoteDataSource(std::shared_ptr<ServerHealthRemoteService> service)
        : m_service(std::move(service)) {}

    QCoro::Task<bool> checkServerHealth(QString baseUrl) override {
        /* The local copy keeps the service alive across the await, even if this data source is
           destroyed meanwhile. */
        const auto service = m_service;
        auto probe = service->checkServerHealth(std::move(baseUrl));
        co_return co_await std::move(probe);
    }

private:
    std::shared_ptr<ServerHealthRemoteService> m_service;
};
