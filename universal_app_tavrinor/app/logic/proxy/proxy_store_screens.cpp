// What the screens call: the rows of the lists know their proxy by id and a
// protocol by its index, so these find the proxy among the loaded ones and
// start the store's action without waiting for it.

#include <algorithm>
#include <optional>

#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/proxy/vpn_traffic_service.h"
#include "universal_app_tavrinor/app/router/panel_navigator.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"

namespace {

template <typename T, typename Id>
std::optional<T> findLoaded(const QList<T> &list, Id id) {
    const auto found = std::find_if(list.begin(), list.end(), [&id](const T &entry) { return id(entry); });
    if (found == list.end()) return std::nullopt;
    return *found;
}

std::optional<ProxyModel> findProxy(const QList<ProxyModel> &list, qint64 proxyId) {
    return findLoaded(list, [proxyId](const ProxyModel &p) { return p.id == proxyId; });
}

std::optional<TypeProxyEnum> protocolAt(int protocolIndex) {
    if (protocolIndex < 0 || protocolIndex >= enumValues<TypeProxyEnum>().size()) return std::nullopt;
    return static_cast<TypeProxyEnum>(protocolIndex);
}

}  // namespace

void ProxyStore::selectCurrentProxyById(qint64 proxyId) {
    if (const auto proxy = findProxy(m_proxyService->remoteProxies(), proxyId)) spawn(selectCurrentProxy(*proxy));
}

void ProxyStore::selectLocalProxyById(qint64 localId) {
    const auto proxy = findLoaded(m_proxyService->localProxies(),
                                  [localId](const LocalProxyModel &p) { return p.localId == localId; });
    if (proxy) selectLocalProxy(*proxy);
}

void ProxyStore::selectProtocolIndex(int protocolIndex) {
    if (const auto protocol = protocolAt(protocolIndex)) spawn(selectProtocol(*protocol));
}

void ProxyStore::loadNextProxyPage() { spawn(loadProxy()); }

void ProxyStore::changeSelectedProxyById(qint64 proxyId) {
    // A ticked proxy that a reload took out of the list can still be unticked.
    auto proxy = findProxy(m_proxyService->remoteProxies(), proxyId);
    if (!proxy) proxy = findProxy(selectedProxyList(), proxyId);
    if (proxy) changeSelectedProxyList(*proxy);
}

void ProxyStore::selectProxyProtocolById(qint64 proxyId, int protocolIndex) {
    const auto proxy = findProxy(m_proxyService->remoteProxies(), proxyId);
    const auto protocol = protocolAt(protocolIndex);
    if (proxy && protocol) spawn(selectProxyProtocol(*proxy, *protocol));
}

void ProxyStore::renewProxyById(qint64 proxyId, int days) {
    if (const auto proxy = findProxy(m_proxyService->remoteProxies(), proxyId)) spawn(renewProxies({*proxy}, days));
}

void ProxyStore::setAutoRenewalById(qint64 proxyId, int days) {
    if (const auto proxy = findProxy(m_proxyService->remoteProxies(), proxyId)) spawn(setAutoRenewal({*proxy}, days));
}

void ProxyStore::renewSelectedProxies(int days) {
    const QList<ProxyModel> ticked = selectedProxyList();
    if (ticked.isEmpty()) return;
    spawn(renewProxies(ticked, days));
    clearSelectedProxyList();
}

void ProxyStore::setAutoRenewalOfSelected(int days) {
    const QList<ProxyModel> ticked = selectedProxyList();
    if (ticked.isEmpty()) return;
    spawn(setAutoRenewal(ticked, days));
    clearSelectedProxyList();
}

void ProxyStore::changeProtocolOfSelected(int protocolIndex) {
    if (const auto protocol = protocolAt(protocolIndex))
        spawn(changeProtocolOfSelectedNow(selectedProxyList(), *protocol));
}

QCoro::Task<void> ProxyStore::changeProtocolOfSelectedNow(QList<ProxyModel> ticked, TypeProxyEnum protocol) {
    const Self self(this);
    auto changing = selectProxiesProtocol(std::move(ticked), protocol);
    const bool changed = co_await std::move(changing);
    // The page that asked may be gone: the store still tells, when it is there.
    if (!self || m_disposed) co_return;
    if (changed) clearSelectedProxyList();
    emit selectedProtocolChangeFinished(changed);
}

QVariantList ProxyStore::selectedCommonProtocols() const {
    QVariantList indexes;
    for (TypeProxyEnum protocol : ProxyService::commonAvailableProtocols(selectedProxyList()))
        indexes.append(int(protocol));
    return indexes;
}

QVariantList ProxyStore::availableProtocolsById(qint64 proxyId) const {
    QVariantList indexes;
    if (const auto proxy = findProxy(m_proxyService->remoteProxies(), proxyId))
        for (TypeProxyEnum protocol : availableProtocols(*proxy)) indexes.append(int(protocol));
    return indexes;
}

void ProxyStore::setDetailProxyById(qint64 proxyId) {
    if (const auto proxy = findProxy(m_proxyService->remoteProxies(), proxyId)) setDetailProxy(*proxy);
}

namespace {

std::optional<LocalProxyModel> findLocal(const QList<LocalProxyModel> &list, qint64 localId) {
    return findLoaded(list, [localId](const LocalProxyModel &p) { return p.localId == localId; });
}

}  // namespace

void ProxyStore::deleteLocalProxyById(qint64 localId) {
    if (const auto proxy = findLocal(m_proxyService->localProxies(), localId)) deleteLocalProxy(*proxy);
}

void ProxyStore::editLocalProxyById(qint64 localId) {
    const auto proxy = findLocal(m_proxyService->localProxies(), localId);
    ServiceLocator &locator = serviceLocator();
    if (!proxy || !locator.isRegistered<PanelNavigator>()) return;
    locator.get<PanelNavigator>()->open(QStringLiteral("/local_proxy_form"),
                                        {{QStringLiteral("localProxy"), QVariant::fromValue(*proxy)}});
}

double ProxyStore::downloadedBytesForLocalId(qint64 localId) const {
    return double(m_trafficService->downloadedBytes(ProxyTrafficKey::guest(localId)));
}

bool ProxyStore::hasLocalProxy(qint64 localId) const {
    return findLocal(m_proxyService->localProxies(), localId).has_value();
}

QVariantList ProxyStore::selectedProxyIds() const {
    QVariantList ids;
    for (const ProxyModel &proxy : selectedProxyList()) ids.append(proxy.id);
    return ids;
}
