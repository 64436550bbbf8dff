#pragma once

// The proxy list as the benchmarks fill it: 10,000 bought proxies, served
// in pages by offset and limit by an in-memory repository, fetched by the
// application's proxy service over a locator of fakes (the process's).
#include <QList>

#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"

namespace benchproxies {

constexpr int kProxies = 10000;
constexpr int kPage = 100;

inline const QList<ProxyModel> &proxies() {
    static const QList<ProxyModel> built = [] {
        static const char *kCountries[] = {"DE", "NL", "US", "FR", "GB", "PL", "FI", "SE", "NO", "CZ"};
        QList<ProxyModel> list;
        for (int i = 1; i <= kProxies; ++i)
            list.append(ProxyModel{}.copyWith(
                {.id = i,
                 .ip = QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg((i / 256) % 256).arg(i % 256),
                 .countryId = QString::fromLatin1(kCountries[i % 10]),
                 .portHttp = 8000 + i % 1000,
                 .portSocks5 = 9000 + i % 1000,
                 .username = QStringLiteral("user%1").arg(i),
                 .password = QStringLiteral("secret%1").arg(i),
                 .city = QStringLiteral("City %1").arg(i % 50),
                 .dateStart = QStringLiteral("2026-01-01"),
                 .dateEnd = QStringLiteral("2026-12-31")}));
        return list;
    }();
    return built;
}

// Pages of the 10,000 by offset and limit, as the backend would send them.
class PagingProxyRepository : public DomainFakes::FakeProxyRepository {
public:
    QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> fetchProxy(QueryMap q) override {
        const qint64 offset = q.value("offset", qint64(0));
        const qint64 limit = q.value("limit", qint64(kPage));
        const QList<ProxyModel> page = proxies().mid(offset, limit);
        co_return PaginationResponseModel<ProxyModel>{page, page.size() == limit};
    }
};

inline ProxyService &proxyService() {
    static ProxyService *built = [] {
        ServiceLocator &locator = serviceLocator();
        FeatureHooks::registerHooks(locator);
        DomainFakes::registerFakeRepositories(locator);
        locator.unregister<ProxyRepository>();
        locator.registerSingleton<ProxyRepository>(std::make_shared<PagingProxyRepository>());
        DomainInjection::configureInjection(locator);
        AppInjection::configureInjection(locator);
        return locator.get<ProxyService>().get();
    }();
    return *built;
}

// The service's list emptied and filled again, page by page.
inline void buildProxyListModel() {
    ProxyService &service = proxyService();
    service.clearRemoteData();
    for (int page = 0; page < kProxies / kPage; ++page) {
        auto fetching = service.fetchProxyPage(QueryMap::object(), service.generation());
        QCoro::waitFor(fetching);
    }
}

}  // namespace benchproxies
