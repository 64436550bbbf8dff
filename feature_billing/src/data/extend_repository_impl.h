/*
 * Implements the domain's ExtendRepository over ExtendRemoteDataSource, so the renewal use cases
 * see only the interface. Each call hands back the source's task unawaited, dereferencing the
 * source at call time.
 */
#pragma once

#include <memory>

#include "feature_billing/src/data/extend_remote_data_source.h"
#include "feature_billing/src/domain/repositories/extend_repository.h"

// Every operation goes to the data source of the same name, its result unchanged.
class ExtendRepositoryImpl : public ExtendRepository {
public:
    explicit ExtendRepositoryImpl(std::shared_ptr<ExtendRemoteDataSource> dataSource)
        : m_dataSource(std::move(dataSource)) {}

    QCoro::Task<Result<bool>> renewProxies(BodyMap body) override {
        return m_dataSource->renewProxies(std::move(body));
    }
    QCoro::Task<Result<bool>> autorenewProxies(BodyMap body) override {
        return m_dataSource->autorenewProxies(std::move(body));
    }
    QCoro::Task<Result<bool>> autorenewProxy(BodyMap body, qint64 proxyId) override {
        return m_dataSource->autorenewProxy(std::move(body), proxyId);
    }

private:
    std::shared_ptr<ExtendRemoteDataSource> m_dataSource;
};
