// Switching the proxy or the protocol, also while connected. A profile built
// for a bought proxy holds an outbound for every protocol of every active
// proxy, so most switches only select another outbound of the running
// engine; a change of the IPv6 exit and every switch to or from an own proxy
// rebuild the profile through a disconnect and a connect.

#include <exception>
#include <typeinfo>

#include "shared/log.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/proxy/vpn_traffic_service.h"
#include "universal_app_tavrinor/vpn/proxy_vpn_core.h"
#include "universal_app_tavrinor/vpn/singbox_config_builder.h"

namespace {

const QString kProxyStoreSwitchingTag = QStringLiteral("ProxyStore");

// The class of what was thrown, never its message.
QString errorClass() {
    try {
        throw;
    } catch (const std::exception &e) {
        return QString::fromLatin1(typeid(e).name());
    } catch (...) {
    }
    return QStringLiteral("unknown");
}

}  // namespace

QCoro::Task<void> ProxyStore::selectCurrentProxy(ProxyModel proxy) {
    const Self self(this);
    const ProxyModel previous = resolveProxyForSwitch(currentProxy());
    const bool localConnected = usesLocalProxy() && stateProxy() == StateProxy::on;
    if (localConnected) {
        auto disconnecting = disconnectProxy();
        co_await std::move(disconnecting);
        if (!self || m_disposed) co_return;
    }
    const ProxyModel chosen = resolveProxyForSwitch(proxy);
    // The proxy before the source: the key never passes through "none", so
    // the state never flickers to disabled between the two.
    m_proxyService->setSelectedProxy(chosen);
    m_proxyService->selectSource();
    if (localConnected) {
        auto connecting = connectProxy();
        co_await std::move(connecting);
        co_return;
    }
    if (stateProxy() != StateProxy::on) co_return;
    auto switching = switchConnectedRemote(self, previous, chosen);
    co_await std::move(switching);
}

QCoro::Task<void> ProxyStore::switchConnectedRemote(Self self, ProxyModel previous, ProxyModel chosen) {
    m_connectError = ProxyConnectError{};
    if (previous.id != 0 &&
        SingboxConfigBuilder::usesIpv6Exit(previous) != SingboxConfigBuilder::usesIpv6Exit(chosen)) {
        // The IP-version exit is part of the profile itself.
        auto disconnecting = disconnectProxy();
        co_await std::move(disconnecting);
        if (!self || m_disposed) co_return;
        auto connecting = connectProxy();
        co_await std::move(connecting);
        co_return;
    }

    auto applying = applyOutbound(true, true);
    const OutboundApply applied = co_await std::move(applying);
    if (!self || m_disposed) co_return;
    switch (applied) {
        case OutboundApply::applied: {
            try {
                auto switching = m_trafficService->switchProxy(ProxyTrafficKey::remote(chosen.id), m_vpnCore.get());
                co_await std::move(switching);
            } catch (...) {
                Log::e(QStringLiteral("switch traffic tracking failed: %1").arg(errorClass()), kProxyStoreSwitchingTag);
            }
            if (!self || m_disposed) co_return;
            if (previous.countryId.toLower() != chosen.countryId.toLower()) spawn(testCurrentCountryLatency());
            break;
        }
        case OutboundApply::rejected:
            // The engine keeps the old outbound: the selection shows it again.
            if (previous.id != 0) m_proxyService->setSelectedProxy(previous);
            break;
        case OutboundApply::overtaken:
        case OutboundApply::noProxy:
            // A newer switch owns the selection and the engine.
            break;
    }
}

QCoro::Task<void> ProxyStore::applyPickMadeWhileConnecting(ProxyModel planned, bool plannedLocal) {
    const Self self(this);
    if (stateProxy() != StateProxy::on) co_return;
    if (!plannedLocal && !usesLocalProxy()) {
        auto switching =
            switchConnectedRemote(self, resolveProxyForSwitch(planned), resolveProxyForSwitch(currentProxy()));
        co_await std::move(switching);
        co_return;
    }
    // To, from or between own proxies: the profile is built again through
    // the proxy shown. A disconnect tap meanwhile ends it.
    const qint64 reconnect = ++m_reconnectGeneration;
    auto disconnecting = disconnectProxy(false);
    co_await std::move(disconnecting);
    if (!self || m_disposed || reconnect != m_reconnectGeneration || stateProxy() != StateProxy::off) co_return;
    auto connecting = connectProxy();
    co_await std::move(connecting);
}

void ProxyStore::selectLocalProxy(const LocalProxyModel &proxy) {
    const bool wasLocal = usesLocalProxy();
    const std::optional<LocalProxyModel> current = currentLocalProxy();
    if (wasLocal && current && current->localId == proxy.localId) return;
    const bool remoteConnected = !wasLocal && stateProxy() == StateProxy::on;
    const qint64 reconnects = m_reconnectGeneration;
    m_proxyService->selectLocalProxy(proxy);
    // Between own proxies the reaction to the current own proxy reconnects;
    // it may also have begun here already, and one reconnect is enough.
    if (remoteConnected && m_reconnectGeneration == reconnects) spawn(reconnectSelectedProxy());
}

QCoro::Task<void> ProxyStore::selectProtocol(TypeProxyEnum protocol) {
    if (!hasSelectedProxy()) co_return;
    const ProxyModel current = currentProxy();
    if (!current.availableProtocols().contains(protocol) || protocol == protocolFor(current) ||
        stateProxy() == StateProxy::pending)
        co_return;
    const ProxyModel chosen = current.copyWith({.typeProtocol = protocol});
    m_proxyService->setSelectedProxy(chosen);
    spawn(m_proxyService->setTypeProxy(chosen.id, protocol));
    if (stateProxy() != StateProxy::on) co_return;
    // A failure leaves the new protocol selected, with the error text.
    auto applying = applyOutbound(true, true);
    co_await std::move(applying);
}
