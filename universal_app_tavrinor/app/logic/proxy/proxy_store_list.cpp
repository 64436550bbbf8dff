// The list of the user's proxies: search, further pages, the filter, the
// ticked proxies and the bulk and single-proxy actions of its menus. The data
// stays in the proxy service; the store keeps the query, the filter, the
// ticked proxies and the loading flag, and forwards each action.

#include <QScopeGuard>
#include <algorithm>

#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_list_models.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"

void ProxyStore::clearProxySearch() {
    m_searchController.clear();
    m_proxySearchQuery = QString();
}

QCoro::Task<void> ProxyStore::loadProxy() {
    if (!isMore() || isLoadingPaginationProxy()) co_return;
    const Self self(this);
    m_isLoadingPaginationProxy = true;
    // Cleared on every way out: a failed page, an exception, a store that
    // is gone (then nothing is written).
    const auto clearing = qScopeGuard([self] {
        if (self) self->m_isLoadingPaginationProxy = false;
    });
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto fetching = service->fetchProxyPage(currentFilter().toParams());
    co_await std::move(fetching);
}

QCoro::Task<void> ProxyStore::setFilterParameters(ProxyFilter filter) {
    // Taken by value: later changes of the caller's lists do not reach the store.
    m_filter = std::move(filter);
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto fetching = service->fetchProxyPage(currentFilter().toParams(), std::nullopt, true);
    co_await std::move(fetching);
}

QCoro::Task<void> ProxyStore::fetchIds(QString query) {
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto fetching = service->fetchProxyIds(std::nullopt, true, std::move(query));
    co_await std::move(fetching);
}

QCoro::Task<void> ProxyStore::fetchIps(QString query) {
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto fetching = service->fetchProxyIps(std::nullopt, true, std::move(query));
    co_await std::move(fetching);
}

QCoro::Task<qint64> ProxyStore::fetchProxyCount(QueryMap parameters) {
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto counting = service->fetchProxyCount(std::move(parameters));
    co_return co_await std::move(counting);
}

void ProxyStore::changeSelectedProxyList(const ProxyModel &proxy) {
    QList<ProxyModel> ticked = m_selectedProxyList.value();
    const auto found =
        std::find_if(ticked.begin(), ticked.end(), [&proxy](const ProxyModel &p) { return p.id == proxy.id; });
    if (found != ticked.end()) {
        m_lists->selected.removeAt(found - ticked.begin());
        ticked.erase(found);
    } else {
        ticked.append(proxy);
        m_lists->selected.append({proxy});
    }
    m_selectedProxyList = ticked;
}

void ProxyStore::selectAllProxy() {
    clearSelectedProxyList();
    m_selectedProxyList = proxyList();
    m_lists->selected.setItems(proxyList());
}

void ProxyStore::clearSelectedProxyList() {
    m_selectedProxyList = QList<ProxyModel>();
    m_lists->selected.clear();
}

BodyMap ProxyStore::renewBody(const QList<ProxyModel> &proxies, int period) {
    auto ids = nlohmann::ordered_json::array();
    for (const ProxyModel &proxy : proxies) ids.push_back(proxy.id);
    // "coupon" goes as the backend has always received it.
    return BodyMap{{"selected_ids", ids},
                   {"filters", nlohmann::ordered_json::object()},
                   {"period", period},
                   {"coupon", "string"},
                   {"provisional_amount", 0}};
}

QCoro::Task<void> ProxyStore::renewProxies(QList<ProxyModel> proxies, int period) {
    const std::shared_ptr<ProxyService> service = m_proxyService;
    auto renewing = service->renewProxies(renewBody(proxies, period));
    if (!co_await std::move(renewing)) co_return;
    // The locator is the process's: the hook lives as long as the run.
    if (const auto billing = serviceLocator().get<BillingHook>()) {
        auto updating = billing->updateBalance();
        co_await std::move(updating);
    }
}

QCoro::Task<bool> ProxyStore::setAutoRenewal(QList<ProxyModel> proxies, int value) {
    QList<qint64> ids;
    ids.reserve(proxies.size());
    for (const ProxyModel &proxy : std::as_const(proxies)) ids.append(proxy.id);
    return m_proxyService->autorenew(ids, value);
}

QList<TypeProxyEnum> ProxyStore::availableProtocols(const ProxyModel &proxy) const {
    return ProxyService::availableProtocols(proxy);
}

TypeProxyEnum ProxyStore::protocolForProxy(const ProxyModel &proxy) const {
    return ProxyService::resolveProtocol(proxy, m_settingsService->typeProxy());
}

QCoro::Task<bool> ProxyStore::selectProxyProtocol(ProxyModel proxy, TypeProxyEnum protocol) {
    return m_proxyService->selectProtocol(std::move(proxy), protocol);
}

QCoro::Task<bool> ProxyStore::selectProxiesProtocol(QList<ProxyModel> proxies, TypeProxyEnum protocol) {
    return m_proxyService->selectProtocols(std::move(proxies), protocol);
}
