/*
 * Forwards every proxy operation to the remote data source and returns that source's task
 * unchanged. Owned arguments are moved through and scalar ids are copied, so results, failure
 * kinds and thrown exceptions are exactly what the remote source produces. No caching, retrying or
 * merging happens at this level. The mock source handed to the constructor is never read or kept,
 * so the remote source is the only one in use.
 */
#include "data/remote/proxy/proxy_repository_impl.h"

// The mock parameter is accepted and dropped, so this object does not extend the mock's lifetime.
// m_remote must be non-null, because each method dereferences it without a check.
ProxyRepositoryImpl::ProxyRepositoryImpl(std::shared_ptr<ProxyDataSource> remote,
                                         const std::shared_ptr<ProxyMockDataSource> & /*mock*/)
    : m_remote(std::move(remote)) {}

// The query is taken by value and moved on, so the caller's map is never shared with the remote
// call while it is pending.
QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> ProxyRepositoryImpl::fetchProxy(QueryMap query) {
    return m_remote->fetchProxy(std::move(query));
}

QCoro::Task<Result<qint64>> ProxyRepositoryImpl::fetchProxyCount(QueryMap query) {
    return m_remote->fetchProxyCount(std::move(query));
}

QCoro::Task<Result<PaginationResponseModel<qint64>>> ProxyRepositoryImpl::fetchProxyIds(QueryMap query) {
    return m_remote->fetchProxyIds(std::move(query));
}

QCoro::Task<Result<PaginationResponseModel<QString>>> ProxyRepositoryImpl::fetchProxyIps(QueryMap query) {
    return m_remote->fetchProxyIps(std::move(query));
}

QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> ProxyRepositoryImpl::fetchMtProxies(QueryMap query) {
    return m_remote->fetchMtProxies(std::move(query));
}

// The ids go through in the caller's order; the remote source fails the whole call on any
// malformed entry in the answer, and that failure surfaces here unchanged.
QCoro::Task<Result<QMap<qint64, qint64>>> ProxyRepositoryImpl::fetchTodaysTraffic(QList<qint64> proxyIds) {
    return m_remote->fetchTodaysTraffic(std::move(proxyIds));
}

QCoro::Task<Result<nlohmann::ordered_json>> ProxyRepositoryImpl::enableProtocol(qint64 proxyId, QString protocol) {
    return m_remote->enableProtocol(proxyId, std::move(protocol));
}

// The choices keep their order, and the remote source writes them in that order. A failure
// part-way through therefore leaves the earlier choices stored behind this call.
QCoro::Task<Result<bool>> ProxyRepositoryImpl::changeTypeProxy(QList<BodyMap> choices) {
    return m_remote->changeTypeProxy(std::move(choices));
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::putIdSelectedProxy(qint64 proxyId) {
    return m_remote->putIdSelectedProxy(proxyId);
}

QCoro::Task<Result<std::optional<qint64>>> ProxyRepositoryImpl::getIdSelectedProxy() {
    return m_remote->getIdSelectedProxy();
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::putProxyAccessIp(BodyMap body, qint64 proxyId) {
    return m_remote->putProxyAccessIp(std::move(body), proxyId);
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::deleteProxyAccessIp(QueryMap ids) {
    return m_remote->deleteProxyAccessIp(std::move(ids));
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::putProxyTags(BodyMap body, qint64 proxyId) {
    return m_remote->putProxyTags(std::move(body), proxyId);
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::deleteProxyTags(QueryMap ids) {
    return m_remote->deleteProxyTags(std::move(ids));
}

QCoro::Task<Result<bool>> ProxyRepositoryImpl::changeNotes(BodyMap body, qint64 proxyId) {
    return m_remote->changeNotes(std::move(body), proxyId);
}

QCoro::Task<Result<PublicIpInfoModel>> ProxyRepositoryImpl::fetchPublicIpInfo() {
    return m_remote->fetchPublicIpInfo();
}
