#pragma once

#include <QCoroTask>

#include "shared/request_maps.h"
#include "shared/result.h"

// Renewal and automatic renewal of proxies; each yields the backend's success flag.
class ExtendRepository {
public:
    virtual ~ExtendRepository() = default;

    virtual QCoro::Task<Result<bool>> renewProxies(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> autorenewProxies(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> autorenewProxy(BodyMap body, qint64 proxyId) = 0;
};
