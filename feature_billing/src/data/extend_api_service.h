#pragma once

#include <QCoroTask>
#include <memory>

#include "data/network/clients/extend_app_server_api_client.h"
#include "shared/request_maps.h"

// The renewal endpoints; each answers a JSON object with a boolean "success".
// A RemoteException thrown by the client passes through.
class ExtendApiService {
public:
    explicit ExtendApiService(std::shared_ptr<ExtendAppServerApiClient> client) : m_client(std::move(client)) {}

    // POST "/proxies/renew" with the caller's body.
    QCoro::Task<nlohmann::ordered_json> requestRenewProxies(BodyMap body) {
        return post(QStringLiteral("/proxies/renew"), std::move(body));
    }
    // POST "/proxies/autorenewal" with the caller's body.
    QCoro::Task<nlohmann::ordered_json> requestAutorenewProxies(BodyMap body) {
        return post(QStringLiteral("/proxies/autorenewal"), std::move(body));
    }
    // POST "/proxy/<id>/autorenewal" with the caller's body.
    QCoro::Task<nlohmann::ordered_json> requestAutorenewProxy(BodyMap body, qint64 proxyId) {
        return post(QStringLiteral("/proxy/%1/autorenewal").arg(proxyId), std::move(body));
    }

private:
    QCoro::Task<nlohmann::ordered_json> post(QString path, BodyMap body) {
        return m_client->request<nlohmann::ordered_json>(RestMethod::post, std::move(path), {.body = std::move(body)});
    }

    std::shared_ptr<ExtendAppServerApiClient> m_client;
};
