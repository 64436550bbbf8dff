/*
 * Abstract interface over everything the proxy repository reads or writes. Each operation is a
 * coroutine task that yields a Result, so a failure comes back as a value rather than as a throw.
 * The calls group into backend fetches, backend edits, locally stored protocol choices, the stored
 * selected proxy, and the exit-address lookup.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/pagination_response_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/public_ip_info_model.h"
#include "shared/request_maps.h"
#include "shared/result.h"

// Where the proxy repository's answers come from: the backend's proxies and
// MTProto proxies, the protocols chosen on this computer, the selected proxy
// and the exit address.
class ProxyDataSource {
public:
    virtual ~ProxyDataSource() = default;

    virtual QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap query) = 0;
    // Count of proxies matching the query.
    virtual QCoro::Task<Result<qint64>> fetchProxyCount(QueryMap query) = 0;
    virtual QCoro::Task<Result<PaginationResponseModel<qint64>>> fetchProxyIds(QueryMap query) = 0;
    virtual QCoro::Task<Result<PaginationResponseModel<QString>>> fetchProxyIps(QueryMap query) = 0;
    virtual QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap query) = 0;
    // A map from proxy id to that proxy's traffic value.
    virtual QCoro::Task<Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64> proxyIds) = 0;
    // Yields the backend's answer body unchanged.
    virtual QCoro::Task<Result<nlohmann::ordered_json>> enableProtocol(qint64 proxyId, QString protocol) = 0;
    // In the remote source each choice map needs an integer "proxyId" and a text "type".
    virtual QCoro::Task<Result<bool>> changeTypeProxy(QList<BodyMap> choices) = 0;
    virtual QCoro::Task<Result<bool>> putIdSelectedProxy(qint64 proxyId) = 0;
    // Yields whatever optional id the stored preference returns.
    virtual QCoro::Task<Result<std::optional<qint64>>> getIdSelectedProxy() = 0;
    virtual QCoro::Task<Result<bool>> putProxyAccessIp(BodyMap body, qint64 proxyId) = 0;
    virtual QCoro::Task<Result<bool>> deleteProxyAccessIp(QueryMap ids) = 0;
    virtual QCoro::Task<Result<bool>> putProxyTags(BodyMap body, qint64 proxyId) = 0;
    virtual QCoro::Task<Result<bool>> deleteProxyTags(QueryMap ids) = 0;
    virtual QCoro::Task<Result<bool>> changeNotes(BodyMap body, qint64 proxyId) = 0;
    // The exit address and its country, from the IP-information service rather than the backend.
    virtual QCoro::Task<Result<PublicIpInfoModel>> fetchPublicIpInfo() = 0;
};
