#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/network/clients/proxy_app_server_api_client.h"
#include "data/remote/proxy/mt_proxy_data.h"
#include "data/remote/proxy/proxy_data.h"
#include "data/remote/proxy/public_ip_info_data.h"
#include "shared/request_maps.h"

// The proxy endpoints, on the proxy REST client (failover, access token,
// re-login), and the IP-information service on a short-lived client of its
// own. Ids in paths are written in decimal; a path id taken from a map must
// be an integer (JsonTypeError before anything is sent), a missing one is 0.
class ProxyApiService {
public:
    // Connect and receive time-outs of the IP-information request.
    static constexpr std::chrono::milliseconds ipInfoTimeout{5'000};

    explicit ProxyApiService(std::shared_ptr<ProxyAppServerApiClient> client) : m_client(std::move(client)) {}

    // GET "/proxies" → a JSON array of ProxyData.
    QCoro::Task<QList<ProxyData>> requestFetchProxy(QueryMap query);
    // GET "/proxies/count" → the value under "count" of the object body (null when missing).
    QCoro::Task<nlohmann::ordered_json> requestFetchProxyCount(QueryMap query);
    // GET "/proxies/ids" → the body as it came (an array of ids).
    QCoro::Task<nlohmann::ordered_json> requestFetchProxyIds(QueryMap query);
    // GET "/proxies/ips" → the body as it came (an array of address texts).
    QCoro::Task<nlohmann::ordered_json> requestFetchProxyIps(QueryMap query);
    // GET "/proxies/todays-traffic" with "ids" the ids joined by "," → the body as it came.
    QCoro::Task<nlohmann::ordered_json> requestFetchTodaysTraffic(QList<qint64> ids);
    // GET "/mtproxies" → a JSON array of MtProxyData.
    QCoro::Task<QList<MtProxyData>> requestFetchMtProxies(QueryMap query);
    // POST "/proxies/<id>/enable-protocol" {"protocol": protocol} → the body as it came.
    QCoro::Task<nlohmann::ordered_json> requestEnableProtocol(qint64 proxyId, QString protocol);
    // POST "/proxies/<id>/accessips" with "proxy_id" in the query.
    QCoro::Task<nlohmann::ordered_json> putAccessIp(BodyMap body, qint64 proxyId);
    // DELETE "/proxies/<proxy_id>/accessips/<accessip_id>", the map also as the query.
    QCoro::Task<nlohmann::ordered_json> deleteAccessIp(QueryMap ids);
    // POST "/proxies/<id>/tags" with "proxy_id" in the query.
    QCoro::Task<nlohmann::ordered_json> putTags(BodyMap body, qint64 proxyId);
    // DELETE "/proxies/<proxy_id>/tags/<tag_id>", the map also as the query.
    QCoro::Task<nlohmann::ordered_json> deleteTag(QueryMap ids);
    // POST "/proxy/<id>/comment" (singular "proxy").
    QCoro::Task<nlohmann::ordered_json> setNote(BodyMap body, qint64 proxyId);

    // GET "/" of https://<BuildConfig::ipInfoHost()> on a new HTTP client
    // (5 s connect and receive time-outs, no token, no failover), closed
    // after the request. An empty body counts as an empty object. Fails with
    // the HTTP client's TransportException or a JsonTypeError.
    static QCoro::Task<PublicIpInfoData> requestPublicIpInfo();

private:
    std::shared_ptr<ProxyAppServerApiClient> m_client;
};
