#pragma once

#include <memory>

#include "data/remote/proxy/proxy_api_service.h"
#include "data/remote/proxy/proxy_data_source.h"

class AppDatabase;
class AppPreferences;

// The proxy data source over the backend, the local database (protocol
// chosen per proxy) and the preference store (selected proxy).
//
// Failures: a RemoteException of the REST client comes back unchanged; a
// body of another shape, a value of the wrong type, a "limit" or path id that
// is not an integer, or a failed local write after the backend's success
// gives kind unknown without a root cause, except fetchTodaysTraffic and
// fetchPublicIpInfo, which keep what failed as the root cause.
class ProxyRemoteDataSource : public ProxyDataSource {
public:
    static constexpr qint64 proxiesDefaultLimit = 100;
    static constexpr qint64 mtProxiesDefaultLimit = 100;
    static constexpr qint64 idsDefaultLimit = 50;
    static constexpr qint64 ipsDefaultLimit = 50;

    ProxyRemoteDataSource(std::shared_ptr<ProxyApiService> service, std::shared_ptr<AppPreferences> preferences,
                          std::shared_ptr<AppDatabase> database);

    // A page of "/proxies" in the backend's order, each proxy's typeProtocol
    // set from the protocol stored for its id (an unknown stored text reads as
    // http; proxies without one keep none).
    QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap query) override;
    // "count" must be an integer.
    QCoro::Task<Result<qint64>> fetchProxyCount(QueryMap query) override;
    // The body must be an array of integers.
    QCoro::Task<Result<PaginationResponseModel<qint64>>> fetchProxyIds(QueryMap query) override;
    // The body must be an array of texts.
    QCoro::Task<Result<PaginationResponseModel<QString>>> fetchProxyIps(QueryMap query) override;
    QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap query) override;
    // An object from decimal proxy ids (within 64 bits) to numbers of bytes
    // (truncated); anything else fails the whole call.
    QCoro::Task<Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64> proxyIds) override;
    // The answer as it came (a share-link text, or an object holding one).
    QCoro::Task<Result<nlohmann::ordered_json>> enableProtocol(qint64 proxyId, QString protocol) override;
    // Stores each {"proxyId": integer, "type": text} in order, each write
    // finished before the next; true once all are stored. A bad entry or a
    // failed write ends the call with kind unknown; earlier entries stay stored.
    QCoro::Task<Result<bool>> changeTypeProxy(QList<BodyMap> choices) override;
    // Preference store only; its failures are thrown, not turned into results.
    QCoro::Task<Result<bool>> putIdSelectedProxy(qint64 proxyId) override;
    QCoro::Task<Result<std::optional<qint64>>> getIdSelectedProxy() override;
    // True once the backend accepted the change.
    QCoro::Task<Result<bool>> putProxyAccessIp(BodyMap body, qint64 proxyId) override;
    QCoro::Task<Result<bool>> deleteProxyAccessIp(QueryMap ids) override;
    QCoro::Task<Result<bool>> putProxyTags(BodyMap body, qint64 proxyId) override;
    QCoro::Task<Result<bool>> deleteProxyTags(QueryMap ids) override;
    QCoro::Task<Result<bool>> changeNotes(BodyMap body, qint64 proxyId) override;
    // The exit address: "ip" must be an IPv4 or IPv6 address and
    // "country_code" two Latin letters (kind unknown without a root cause
    // otherwise); the code comes back in lower case. Transport failures are
    // kind unknown with the transport error as the root cause.
    QCoro::Task<Result<PublicIpInfoModel>> fetchPublicIpInfo() override;

private:
    std::shared_ptr<ProxyApiService> m_service;
    std::shared_ptr<AppPreferences> m_preferences;
    std::shared_ptr<AppDatabase> m_database;
};
