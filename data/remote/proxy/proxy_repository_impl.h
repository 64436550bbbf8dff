#pragma once

#include <memory>

#include "data/remote/proxy/proxy_data_source.h"
#include "domain/repositories/proxy_repository.h"

class ProxyMockDataSource;

// The proxy repository: every operation goes to the remote source with the
// same arguments. It is built with the mock source too (creating the mock is
// part of building the repository) but keeps no reference to it.
class ProxyRepositoryImpl : public ProxyRepository {
public:
    explicit ProxyRepositoryImpl(std::shared_ptr<ProxyDataSource> remote,
                                 const std::shared_ptr<ProxyMockDataSource> &mock = nullptr);

    QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap query) override;
    QCoro::Task<Result<qint64>> fetchProxyCount(QueryMap query) override;
    QCoro::Task<Result<PaginationResponseModel<qint64>>> fetchProxyIds(QueryMap query) override;
    QCoro::Task<Result<PaginationResponseModel<QString>>> fetchProxyIps(QueryMap query) override;
    QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> fetchMtProxies(QueryMap query) override;
    QCoro::Task<Result<QMap<qint64, qint64>>> fetchTodaysTraffic(QList<qint64> proxyIds) override;
    QCoro::Task<Result<nlohmann::ordered_json>> enableProtocol(qint64 proxyId, QString protocol) override;
    QCoro::Task<Result<bool>> changeTypeProxy(QList<BodyMap> choices) override;
    QCoro::Task<Result<bool>> putIdSelectedProxy(qint64 proxyId) override;
    QCoro::Task<Result<std::optional<qint64>>> getIdSelectedProxy() override;
    QCoro::Task<Result<bool>> putProxyAccessIp(BodyMap body, qint64 proxyId) override;
    QCoro::Task<Result<bool>> deleteProxyAccessIp(QueryMap ids) override;
    QCoro::Task<Result<bool>> putProxyTags(BodyMap body, qint64 proxyId) override;
    QCoro::Task<Result<bool>> deleteProxyTags(QueryMap ids) override;
    QCoro::Task<Result<bool>> changeNotes(BodyMap body, qint64 proxyId) override;
    QCoro::Task<Result<PublicIpInfoModel>> fetchPublicIpInfo() override;

private:
    std::shared_ptr<ProxyDataSource> m_remote;
};
