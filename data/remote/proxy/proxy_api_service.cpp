/*
 * Turns each proxy operation into one request on the shared proxy REST client and returns that
 * client's task. The body is decoded to records for the proxy and MTProto proxy lists and left as
 * raw JSON for the other calls. Two anonymous helpers carry the shared shapes: get for plain GET
 * calls, and deleteByIds for DELETE paths built from an id map. Only the count call and the
 * IP-information call do work after the response: the first unwraps one member, the second builds,
 * uses and drops a client of its own.
 */
#include "data/remote/proxy/proxy_api_service.h"

#include <QStringList>

#include "data/network/http/http_client_builder.h"
#include "data/network/mappers/json_readers.h"
#include "shared/build_config.h"

using json = nlohmann::ordered_json;

namespace {

// An id for a path, from a caller's map: missing or null is 0.
qint64 pathId(const QueryMap &ids, const std::string &key) {
    // member looks the key up in the caller's map; a value of another JSON type makes
    // requireInteger throw, with the quoted key naming it in the error.
    const auto *value = JsonReaders::member(ids, key);
    return value ? JsonReaders::requireInteger(*value, "\"" + key + "\"") : 0;
}

// Not a coroutine: it hands back the client's task directly, with only the query set.
QCoro::Task<json> get(std::shared_ptr<ProxyAppServerApiClient> client, QString path, QueryMap query) {
    return client->request<json>(RestMethod::get, std::move(path), {.queryParameters = std::move(query)});
}

// The ids are read before the first suspension, so a bad one fails the task
// without a request.
QCoro::Task<json> deleteByIds(std::shared_ptr<ProxyAppServerApiClient> client, QString itemPath, QueryMap ids,
                              std::string itemKey) {
    // With ids {"proxy_id": 12, "accessip_id": 7} and itemPath "accessips" this gives
    // "/proxies/12/accessips/7"; without "accessip_id" it gives "/proxies/12/accessips/0".
    const QString path =
        QStringLiteral("/proxies/%1/%2/%3").arg(pathId(ids, "proxy_id")).arg(itemPath).arg(pathId(ids, itemKey));
    // The whole map, both ids included, also goes out as the query.
    auto sent = client->request<json>(RestMethod::delete_, path, {.queryParameters = std::move(ids)});
    co_return co_await std::move(sent);
}

}  // namespace

QCoro::Task<QList<ProxyData>> ProxyApiService::requestFetchProxy(QueryMap query) {
    return m_client->request<QList<ProxyData>>(RestMethod::get, QStringLiteral("/proxies"),
                                               {.queryParameters = std::move(query)});
}

// Awaits the GET, then requires an object body: {"count": 12} yields 12 and {} yields null, which
// the caller has to reject.
QCoro::Task<json> ProxyApiService::requestFetchProxyCount(QueryMap query) {
    auto sent = get(m_client, QStringLiteral("/proxies/count"), std::move(query));
    const json body = co_await std::move(sent);
    // A body that is not an object, such as a bare number, throws JsonTypeError labelled "body".
    const json *count = JsonReaders::member(JsonReaders::requireObject(body, "body"), "count");
    co_return count ? *count : json(nullptr);
}

QCoro::Task<json> ProxyApiService::requestFetchProxyIds(QueryMap query) {
    return get(m_client, QStringLiteral("/proxies/ids"), std::move(query));
}

QCoro::Task<json> ProxyApiService::requestFetchProxyIps(QueryMap query) {
    return get(m_client, QStringLiteral("/proxies/ips"), std::move(query));
}

// The ids {3, 17} go out as "ids" = "3,17"; an empty list still sends the request with an empty
// "ids" text and no other parameters.
QCoro::Task<json> ProxyApiService::requestFetchTodaysTraffic(QList<qint64> ids) {
    QStringList texts;
    texts.reserve(ids.size());
    for (const qint64 id : ids) texts.append(QString::number(id));
    return get(m_client, QStringLiteral("/proxies/todays-traffic"),
               {{"ids", texts.join(QLatin1Char(',')).toStdString()}});
}

QCoro::Task<QList<MtProxyData>> ProxyApiService::requestFetchMtProxies(QueryMap query) {
    return m_client->request<QList<MtProxyData>>(RestMethod::get, QStringLiteral("/mtproxies"),
                                                 {.queryParameters = std::move(query)});
}

// The protocol text goes as a one-member JSON object body, converted with toStdString; the id is
// written into the path only.
QCoro::Task<json> ProxyApiService::requestEnableProtocol(qint64 proxyId, QString protocol) {
    return m_client->request<json>(RestMethod::post, QStringLiteral("/proxies/%1/enable-protocol").arg(proxyId),
                                   {.body = json{{"protocol", protocol.toStdString()}}});
}

QCoro::Task<json> ProxyApiService::putAccessIp(BodyMap body, qint64 proxyId) {
    return m_client->request<json>(RestMethod::post, QStringLiteral("/proxies/%1/accessips").arg(proxyId),
                                   {.body = std::move(body), .queryParameters = {{"proxy_id", proxyId}}});
}

QCoro::Task<json> ProxyApiService::deleteAccessIp(QueryMap ids) {
    return deleteByIds(m_client, QStringLiteral("accessips"), std::move(ids), "accessip_id");
}

QCoro::Task<json> ProxyApiService::putTags(BodyMap body, qint64 proxyId) {
    return m_client->request<json>(RestMethod::post, QStringLiteral("/proxies/%1/tags").arg(proxyId),
                                   {.body = std::move(body), .queryParameters = {{"proxy_id", proxyId}}});
}

QCoro::Task<json> ProxyApiService::deleteTag(QueryMap ids) {
    return deleteByIds(m_client, QStringLiteral("tags"), std::move(ids), "tag_id");
}

QCoro::Task<json> ProxyApiService::setNote(BodyMap body, qint64 proxyId) {
    return m_client->request<json>(RestMethod::post, QStringLiteral("/proxy/%1/comment").arg(proxyId),
                                   {.body = std::move(body)});
}

QCoro::Task<PublicIpInfoData> ProxyApiService::requestPublicIpInfo() {
    HttpSettings settings;
    // Every setting not set here keeps HttpSettings' default.
    settings.baseUrl = QStringLiteral("https://") + BuildConfig::ipInfoHost();
    settings.connectTimeout = ipInfoTimeout;
    settings.receiveTimeout = ipInfoTimeout;
    // Lives in this frame: destroying it at the end, on success or failure,
    // closes the connection and cancels anything still open.
    const auto client = HttpClientBuilder::buildHttpClient(std::move(settings));
    // Only the path is given; the rest of the request keeps HttpRequest's defaults.
    auto sent = client->request(HttpRequest{.path = QStringLiteral("/")});
    const HttpResponse response = co_await std::move(sent);
    // A null body becomes an empty object so that requireObject accepts it; any other non-object
    // body, such as an array, throws JsonTypeError labelled "body".
    const json body = response.data.is_null() ? json::object() : response.data;
    co_return PublicIpInfoData::fromJson(JsonReaders::requireObject(body, "body"));
}
