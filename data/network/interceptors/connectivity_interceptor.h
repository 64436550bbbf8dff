#pragma once

#include <QCoroTask>
#include <QStringList>
#include <memory>

#include "data/network/interceptors/base_interceptor.h"

// The platform's view of the current network connections.
class ConnectivityService {
public:
    virtual ~ConnectivityService() = default;
    // Connection types such as "wifi", "ethernet", "mobile", "other" or "none";
    // throws when the platform cannot tell.
    virtual QCoro::Task<QStringList> connectionTypes() = 0;
};

// Asks QNetworkInformation (when a backend is available).
class QtConnectivityService : public ConnectivityService {
public:
    QCoro::Task<QStringList> connectionTypes() override;
};

// Rejects a request with the shared noInternet RemoteException when the
// platform reports no connection. No client attaches it.
class ConnectivityInterceptor : public BaseInterceptor {
public:
    explicit ConnectivityInterceptor(
        std::shared_ptr<ConnectivityService> service = std::make_shared<QtConnectivityService>());

    QCoro::Task<InterceptorStep> onRequest(HttpRequest &request) override;
    QString name() const override { return QStringLiteral("ConnectivityInterceptor"); }

private:
    std::shared_ptr<ConnectivityService> m_service;
};
