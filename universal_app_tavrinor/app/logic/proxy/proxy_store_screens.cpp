// What the screens call: the rows of the lists know their proxy by id and a
// protocol by its index, so these find the proxy among the loaded ones and
// start the store's action without waiting for it.

#include <algorithm>
#include <optional>

#include "shared/spawn.h"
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

QVariantList ProxyStore::selectedProxyIds() const {
    QVariantList ids;
    for (const ProxyModel &proxy : selectedProxyList()) ids.append(proxy.id);
    return ids;
}
