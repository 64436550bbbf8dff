#pragma once

#include <QCoroTask>
#include <memory>

#include "feature_billing/src/data/extend_api_service.h"
#include "shared/result.h"

// The renewal endpoints' "success" flag: false is a value, not a failure; an
// answer that is not an object with a boolean "success" fails with kind unknown.
class ExtendRemoteDataSource {
public:
    explicit ExtendRemoteDataSource(std::shared_ptr<ExtendApiService> service) : m_service(std::move(service)) {}

    QCoro::Task<Result<bool>> renewProxies(BodyMap body);
    QCoro::Task<Result<bool>> autorenewProxies(BodyMap body);
    QCoro::Task<Result<bool>> autorenewProxy(BodyMap body, qint64 proxyId);

private:
    std::shared_ptr<ExtendApiService> m_service;
};
