#pragma once

#include <QCoroTask>
#include <QtGlobal>

#include "shared/request_maps.h"

class ServiceLocator;

// How the proxy service reaches the billing feature's renewal operations.
// Registered in the service locator before start-up. Each yields true on
// success and false after any failure (the request handler shows it).
class ProxyRenewalHook {
public:
    virtual ~ProxyRenewalHook() = default;

    // Automatic renewal of several proxies: {"ids", "filters", "autorenewal"}.
    virtual QCoro::Task<bool> autorenewProxies(BodyMap body) = 0;
    // Automatic renewal of one proxy: {"auto_renewal"}.
    virtual QCoro::Task<bool> autorenewProxy(BodyMap body, qint64 proxyId) = 0;
    // Renew now; the body is the proxy store's.
    virtual QCoro::Task<bool> renewProxies(BodyMap body) = 0;
};

// This program's renewal operations: the billing use cases, resolved from
// the locator at each call (the billing registration comes after the hook's),
// through the request handler; the bodies go out unchanged. Holds no state.
class FeatureProxyRenewalHook : public ProxyRenewalHook {
public:
    explicit FeatureProxyRenewalHook(ServiceLocator &locator) : m_locator(locator) {}

    QCoro::Task<bool> autorenewProxies(BodyMap body) override;
    QCoro::Task<bool> autorenewProxy(BodyMap body, qint64 proxyId) override;
    QCoro::Task<bool> renewProxies(BodyMap body) override;

private:
    ServiceLocator &m_locator;
};
