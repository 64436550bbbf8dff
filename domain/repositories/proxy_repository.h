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

// The user's bought proxies, MTProto proxies, their tags, access IPs, notes,
// protocols and the selected proxy.
class ProxyRepository {
public:
    virtual ~ProxyRepository() = default;

    // A page of proxies, with the protocol chosen on this computer filled in.
    virtual QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap query) = 0;
    virtual QCoro::Task<Result<qint64>> fetchProxyCount(QueryMap query) = 0;
    virtual QCoro::Task<Result<PaginationResponseModel<qint64>>> fetchProxyIds(QueryMap query) = 0;
    virtual QCoro::Task<Result<PaginationResponseModel<QString>>> fetchProxyIps(QueryMap query) = 0;
    virtual QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap query) = 0;
    // Today's traffic per proxy id, in bytes.
    virtual QCoro::Task<Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64> proxyIds) = 0;
    // The backend's answer as sent (it carries the share link).
    virtual QCoro::Task<Result<nlohmann::ordered_json>> enableProtocol(qint64 proxyId, QString protocol) = 0;
    // Each entry {"proxyId", "type"}: the protocol chosen per proxy on this computer.
    virtual QCoro::Task<Result<bool>> changeTypeProxy(QList<BodyMap> choices) = 0;
    virtual QCoro::Task<Result<bool>> putIdSelectedProxy(qint64 proxyId) = 0;
    virtual QCoro::Task<Result<std::optional<qint64>>> getIdSelectedProxy() = 0;
    virtual QCoro::Task<Result<bool>> putProxyAccessIp(BodyMap body, qint64 proxyId) = 0;
    // {"proxy_id", "accessip_id"}
    virtual QCoro::Task<Result<bool>> deleteProxyAccessIp(QueryMap ids) = 0;
    virtual QCoro::Task<Result<bool>> putProxyTags(BodyMap body, qint64 proxyId) = 0;
    // {"proxy_id", "tag_id"}
    virtual QCoro::Task<Result<bool>> deleteProxyTags(QueryMap ids) = 0;
    virtual QCoro::Task<Result<bool>> changeNotes(BodyMap body, qint64 proxyId) = 0;
    virtual QCoro::Task<Result<PublicIpInfoModel>> fetchPublicIpInfo() = 0;
};
