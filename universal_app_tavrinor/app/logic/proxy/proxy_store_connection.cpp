// Connect, disconnect and the engine's state (the store is in proxy_store.h).
#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <typeinfo>

#include "shared/log.h"
#include "shared/spawn.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/proxy/vpn_traffic_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/vpn/proxy_vpn_core.h"
#include "universal_app_tavrinor/vpn/share_link_parser.h"
#include "universal_app_tavrinor/vpn/singbox_config_builder.h"

namespace {

const QString kProxyStoreConnectionTag = QStringLiteral("ProxyStore");

// The profile or why there is none. Built on a worker thread: thousands of
// proxies take longer than a frame.
struct BuiltProfile {
    QString profile;
    // Only share-link import failures (ShareParseException) land here, so their own message can
    // reach the user through ProxyConnectError::given.
    std::optional<QString> parseError;  // the share-link import's message (shown, never logged)
    // Any other exception from the builder, kept so finishConnect can rethrow it on the
    // coroutine's side, where connectProxy's catch turns it into the general connectionFailed
    // state.
    std::exception_ptr otherError;
};

// Runs on a worker thread, so nothing may escape it: a parse failure fills parseError, anything
// else fills otherError, and profile stays empty in both cases.
BuiltProfile buildProfile(const std::function<QString(TypeProxyEnum, const ProxyModel &, const QStringList &,
                                                      const QList<ProxyModel> &)> &build,
                          TypeProxyEnum protocol, const ProxyModel &chosen, const QStringList &links,
                          const QList<ProxyModel> &proxies) {
    BuiltProfile built;
    try {
        built.profile = build(protocol, chosen, links, proxies);
    } catch (const ShareParseException &error) {
        built.parseError = QString::fromStdString(error.message());
    } catch (...) {
        built.otherError = std::current_exception();
    }
    return built;
}

// The class of what was thrown, never its message: messages of the profile's
// JSON or of the stores can quote a link or a profile, that is a password.
QString errorClassOf(std::exception_ptr error) {
    // Rethrowing is the only way to inspect an exception_ptr; typeid on the caught reference gives
    // the dynamic type's implementation-defined name, and anything not derived from std::exception
    // reports "unknown".
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromLatin1(typeid(e).name());
    } catch (...) {
    }
    return QStringLiteral("unknown");
}

// An own proxy that authenticates by its address: its link carries no user
// information ("socks5://host:port#socks-<id>").
QString addressAuthLink(const LocalProxyModel &local, TypeProxyEnum protocol, const QString &tag) {
    QString host = local.host;
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    // Every protocol other than socks gets the http scheme, matching planLocal's mapping.
    const QString scheme = protocol == TypeProxyEnum::socks ? QStringLiteral("socks5") : QStringLiteral("http");
    return scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(local.port) + QLatin1Char('#') +
           tag;
}

}  // namespace

// Each coroutine step after an await asks this: the store must still be alive, not disposed, and
// no later connect or disconnect may have bumped m_connectGeneration; a false answer means the
// step must leave the state alone.
bool ProxyStore::isCurrent(const Self &self, qint64 generation) {
    return self && !self->m_disposed && generation == self->m_connectGeneration;
}

// ---- the button

void ProxyStore::tapMainButton() { spawn(onTapMainButton()); }

QCoro::Task<void> ProxyStore::onTapMainButton() {
    // Taps while pending or disabled are ignored, so a second tap during a connect cannot start a
    // parallel one.
    switch (stateProxy()) {
        case StateProxy::on: {
            auto disconnecting = disconnectProxy();
            co_await std::move(disconnecting);
            break;
        }
        case StateProxy::off: {
            auto connecting = connectProxy();
            co_await std::move(connecting);
            break;
        }
        case StateProxy::pending:
        case StateProxy::disabled:
            break;
    }
}

// ---- connect

QCoro::Task<void> ProxyStore::connectProxy() {
    // Taken before any await so later steps can tell whether the store still exists.
    const Self self(this);
    if (!hasSelectedProxy()) {
        // Returns before bumping the generation, so an operation already running is not cancelled
        // by this attempt.
        m_stateProxy = StateProxy::disabled;
        co_return;
    }
    // The public IP from before the connect, passed on so a local-proxy connect can compare its
    // new egress against it.
    const QString previousIp = myIp();
    // Every connect takes a fresh generation; a disconnect or newer connect started meanwhile
    // bumps it again, and this attempt then drops out without touching the state.
    const qint64 generation = ++m_connectGeneration;
    setState(StateProxy::pending, ProxyConnectError{});
    // Whatever else goes wrong on the road ends in `off` with the general
    // text: the button never stays pending.
    try {
        // A planner that returns no plan has already set the state and error itself.
        auto planning = usesLocalProxy() ? planLocal(self, generation) : planRemote(self, generation);
        std::optional<ConnectPlan> plan = co_await std::move(planning);
        if (!plan || !isCurrent(self, generation)) co_return;
        auto finishing = finishConnect(self, generation, std::move(*plan), previousIp);
        co_await std::move(finishing);
    } catch (...) {
        // A stale attempt swallows its failure: the newer operation owns the state and error.
        if (!isCurrent(self, generation)) co_return;
        Log::e(QStringLiteral("connect failed: %1").arg(errorClassOf(std::current_exception())),
               kProxyStoreConnectionTag);
        setState(StateProxy::off, ProxyConnectError{ProxyConnectError::Reason::connectionFailed});
    }
}

QCoro::Task<std::optional<ProxyStore::ConnectPlan>> ProxyStore::planLocal(Self self, qint64 generation) {
    // Without a local proxy there is nothing to connect to, so the button becomes disabled.
    const std::optional<LocalProxyModel> local = currentLocalProxy();
    if (!local) {
        setState(StateProxy::disabled);
        co_return std::nullopt;
    }
    QString password;
    // The password is read from storage only for proxies that need one; if it is missing, the
    // connect ends in off with localPasswordNotFound.
    if (local->needsPassword()) {
        auto reading = m_proxyService->fetchLocalProxyPassword(local->secretId);
        const std::optional<QString> stored = co_await std::move(reading);
        if (!isCurrent(self, generation)) co_return std::nullopt;
        if (!stored) {
            setState(StateProxy::off, ProxyConnectError{ProxyConnectError::Reason::localPasswordNotFound});
            co_return std::nullopt;
        }
        password = *stored;
    }
    ConnectPlan plan;
    plan.chosen = ProxyService::mapLocalProxyForConnection(password, *local);
    // The profile for a local proxy contains only this one proxy.
    plan.proxies = {plan.chosen};
    plan.trafficKey = ProxyTrafficKey::guest(local->localId);
    plan.localId = local->localId;
    // Only address-authenticated proxies get a link and a fixed protocol; with a password, links
    // and protocol stay empty and finishConnect falls back to protocolFor(chosen).
    if (!local->needsPassword()) {
        // Any protocol other than socks is treated as http.
        const TypeProxyEnum protocol =
            local->protocol == TypeProxyEnum::socks ? TypeProxyEnum::socks : TypeProxyEnum::http;
        plan.protocol = protocol;
        plan.links = {addressAuthLink(*local, protocol, SingboxConfigBuilder::outboundTag(plan.chosen, protocol))};
    }
    co_return plan;
}

QCoro::Task<std::optional<ProxyStore::ConnectPlan>> ProxyStore::planRemote(Self self, qint64 generation) {
    // Awaited before the generation check, so a disconnect during paging drops the result.
    auto fetching = fetchAllActiveProxies();
    const QList<ProxyModel> active = co_await std::move(fetching);
    if (!isCurrent(self, generation)) co_return std::nullopt;
    if (active.isEmpty()) {
        setState(StateProxy::off, ProxyConnectError{ProxyConnectError::Reason::noProxiesAvailable});
        co_return std::nullopt;
    }
    ConnectPlan plan;
    // The list's copy of the selection is preferred, so the plan works with the listed entry
    // rather than the stored selection.
    plan.chosen = resolveProxyForSwitch(currentProxy());
    const TypeProxyEnum protocol = protocolFor(plan.chosen);
    // A none result means no usable protocol, so the connect stops with noAvailableProtocol.
    if (protocol == TypeProxyEnum::none) {
        setState(StateProxy::off, ProxyConnectError{ProxyConnectError::Reason::noAvailableProtocol});
        co_return std::nullopt;
    }
    if (protocol != plan.chosen.typeProtocol) {
        // The choice is remembered before the connect.
        plan.chosen = plan.chosen.copyWith({.typeProtocol = protocol});
        m_proxyService->setSelectedProxy(plan.chosen);
        // The stored protocol update is spawned rather than awaited, so it does not delay the
        // connect.
        spawn(m_proxyService->setTypeProxy(plan.chosen.id, protocol));
    }
    // The chosen proxy is always in the profile, even when the active list lacks it.
    plan.proxies = proxiesForConfig(active, plan.chosen);
    auto linking = fetchEnabledProtocolLinks(m_proxyService, plan.proxies);
    plan.links = co_await std::move(linking);
    if (!isCurrent(self, generation)) co_return std::nullopt;
    // For vless and shadowsocks, the outbound comes from a share link whose fragment is the
    // outbound tag; when enabling failed, no link carries that tag and the engine could not select
    // it, so the connect stops early with protocolActivationFailed.
    if (protocol == TypeProxyEnum::vless || protocol == TypeProxyEnum::shadowsocks) {
        const QString ending = QLatin1Char('#') + SingboxConfigBuilder::outboundTag(plan.chosen, protocol);
        const bool found = std::any_of(plan.links.cbegin(), plan.links.cend(),
                                       [&ending](const QString &link) { return link.endsWith(ending); });
        if (!found) {
            setState(StateProxy::off, ProxyConnectError{ProxyConnectError::Reason::protocolActivationFailed});
            co_return std::nullopt;
        }
    }
    plan.trafficKey = ProxyTrafficKey::remote(plan.chosen.id);
    co_return plan;
}

QCoro::Task<void> ProxyStore::finishConnect(Self self, qint64 generation, ConnectPlan plan, QString previousIp) {
    // A local plan fixes the protocol itself; a remote plan leaves it empty, so protocolFor
    // decides.
    const TypeProxyEnum protocol = plan.protocol.value_or(protocolFor(plan.chosen));
    // The lambda captures copies of the builder and the plan's data, so the worker thread never
    // touches the store while the coroutine waits.
    QFuture<BuiltProfile> building =
        QtConcurrent::run([build = profileBuild(), protocol, chosen = plan.chosen, links = plan.links,
                           proxies = plan.proxies] { return buildProfile(build, protocol, chosen, links, proxies); });
    auto waiting = qCoro(building).waitForFinished();
    const BuiltProfile built = co_await std::move(waiting);
    if (!isCurrent(self, generation)) co_return;
    if (built.parseError) {
        setState(StateProxy::off, ProxyConnectError::given(*built.parseError));
        co_return;
    }
    // Rethrown here so connectProxy's catch logs the class and ends in off with connectionFailed.
    if (built.otherError) std::rethrow_exception(built.otherError);

    // The profile holds outbounds for all planned proxies; the tag picks the chosen proxy's
    // outbound.
    auto connecting = m_vpnCore->connect(built.profile, SingboxConfigBuilder::outboundTag(plan.chosen, protocol));
    const ConnectResult result = co_await std::move(connecting);
    if (!isCurrent(self, generation)) co_return;
    if (std::holds_alternative<ConnectSuccess>(result)) {
        auto completing = afterConnected(self, generation, std::move(plan), previousIp, false);
        co_await std::move(completing);
        co_return;
    }
    // The engine can report a failure while still ending up connected; that case continues as a
    // late success instead of turning the button off.
    const ConnectFailure failure = std::get<ConnectFailure>(result);
    auto checking = m_vpnCore->isConnected();
    const bool connected = co_await std::move(checking);
    if (!isCurrent(self, generation)) co_return;
    if (connected) {
        auto completing = afterConnected(self, generation, std::move(plan), previousIp, true);
        co_await std::move(completing);
        co_return;
    }
    // An empty failure message falls back to the general connectionFailed text.
    setState(StateProxy::off, failure.message.isEmpty() ? ProxyConnectError{ProxyConnectError::Reason::connectionFailed}
                                                        : ProxyConnectError::given(failure.message));
}

QCoro::Task<void> ProxyStore::afterConnected(Self self, qint64 generation, ConnectPlan plan, QString previousIp,
                                             bool lateSuccess) {
    // The state turns on before traffic tracking starts, so a tracking failure cannot leave the
    // button pending.
    setState(StateProxy::on, ProxyConnectError{});
    try {
        auto tracking = m_trafficService->startTracking(plan.trafficKey, m_vpnCore.get());
        co_await std::move(tracking);
    } catch (...) {
        // The connection stands; only its counting failed.
        Log::e(QStringLiteral("start traffic tracking failed: %1").arg(errorClassOf(std::current_exception())),
               kProxyStoreConnectionTag);
    }
    // Only survival of the store matters here; the generation is compared separately, and only for
    // the pick below.
    if (!self || m_disposed) co_return;
    listenOutboundLatencies();
    // A pick made while this connect was pending: the engine runs the planned
    // proxy while the screen shows the newer one. The newest pick is applied
    // once, as a pick while connected would be (a disconnect meanwhile wins).
    if (selectedTrafficKey() != plan.trafficKey && generation == m_connectGeneration) {
        // The applied pick takes over the follow-up steps, so neither the egress refresh nor the
        // latency test below runs.
        spawn(applyPickMadeWhileConnecting(plan.chosen, plan.localId.has_value()));
        co_return;
    }
    if (plan.localId) {
        // For a local proxy, previousIp lets the egress identity refresh compare the address
        // before and after.
        spawn(refreshLocalProxyEgressIdentity(*plan.localId, generation, previousIp));
        co_return;
    }
    // After a late success, the current proxy's outbound is selected again without surfacing an
    // error or resetting connections.
    if (lateSuccess) spawn(applyOutboundForCurrentProxy(false, false));
    spawn(testCurrentCountryLatency());
}

// The returned callable owns its builder by value, so it can run on a worker thread without
// reaching back into the store.
ProxyStore::ProfileBuild ProxyStore::profileBuild() const {
    return [builder = SingboxConfigBuilder(SingboxConfigBuilder::Options::fromBuildConfig())](
               TypeProxyEnum protocol, const ProxyModel &chosen, const QStringList &links,
               const QList<ProxyModel> &proxies) { return builder.buildConfig(protocol, chosen, links, proxies); };
}

// Order of choice: the proxy's stored protocol if offered, then the settings default if offered,
// then the first offered; with nothing offered, the settings default. Example: offered [vless,
// shadowsocks], stored none, setting shadowsocks gives shadowsocks.
TypeProxyEnum ProxyStore::protocolFor(const ProxyModel &proxy) const {
    const QList<TypeProxyEnum> offered = proxy.availableProtocols();
    const TypeProxyEnum fallback = m_settingsService->typeProxy();
    if (offered.isEmpty()) return fallback;
    if (proxy.typeProtocol != TypeProxyEnum::none && offered.contains(proxy.typeProtocol)) return proxy.typeProtocol;
    if (offered.contains(fallback)) return fallback;
    return offered.first();
}

ProxyModel ProxyStore::resolveProxyForSwitch(const ProxyModel &proxy) const {
    // A linear search by id; an unlisted proxy is returned unchanged.
    for (const ProxyModel &listed : m_proxyList.value())
        if (listed.id == proxy.id) return listed;
    return proxy;
}

QCoro::Task<QList<ProxyModel>> ProxyStore::fetchAllActiveProxies() {
    const Self self(this);
    // The service is copied into the coroutine so the loop does not read it through the store
    // between pages.
    const std::shared_ptr<ProxyService> service = m_proxyService;
    QList<ProxyModel> all;
    // Pages are fetched until one comes back short. With a limit of 100, pages of 100, 100 and 37
    // make three requests and 237 proxies; a last page of exactly 100 costs one more empty
    // request.
    for (qint64 offset = 0;; offset += kActivePageLimit) {
        QueryMap query{{"status", "active"},
                       {"offset", offset},
                       {"limit", kActivePageLimit},
                       {"with_tags", true},
                       {"with_access_ips", true}};
        auto fetching = service->fetchProxyList(std::move(query), false);
        const QList<ProxyModel> page = co_await std::move(fetching);
        all.append(page);
        // If the store goes away, the proxies gathered so far are returned.
        if (!self || page.size() < kActivePageLimit) break;
    }
    co_return all;
}

QList<ProxyModel> ProxyStore::proxiesForConfig(const QList<ProxyModel> &all, const ProxyModel &chosen) {
    // Appends the chosen proxy only when its id is absent, so it appears at most once.
    for (const ProxyModel &proxy : all)
        if (proxy.id == chosen.id) return all;
    QList<ProxyModel> withChosen = all;
    withChosen.append(chosen);
    return withChosen;
}

QCoro::Task<QStringList> ProxyStore::fetchEnabledProtocolLinks(std::shared_ptr<ProxyService> service,
                                                               QList<ProxyModel> proxies) {
    // Started all at once (tasks run from their creation), gathered in order.
    std::vector<QCoro::Task<std::optional<QString>>> requests;
    // Every request is created before the first await, so they run side by side; the list holds up
    // to two per proxy.
    for (const ProxyModel &proxy : proxies) {
        if (proxy.vlessEnabled) requests.push_back(fetchTaggedShareLink(service, proxy, TypeProxyEnum::vless));
        if (proxy.shadowsocksEnabled)
            requests.push_back(fetchTaggedShareLink(service, proxy, TypeProxyEnum::shadowsocks));
    }
    QStringList links;
    // Awaited in creation order, so links keep the proxies' order; failed requests are dropped
    // without an error.
    for (auto &request : requests) {
        const std::optional<QString> link = co_await std::move(request);
        if (link) links.append(*link);
    }
    co_return links;
}

QCoro::Task<std::optional<QString>> ProxyStore::fetchTaggedShareLink(std::shared_ptr<ProxyService> service,
                                                                     ProxyModel proxy, TypeProxyEnum protocol) {
    // Enabling the protocol on the server is what returns the share link.
    auto enabling = service->enableProtocol(proxy.id, protocol);
    const std::optional<nlohmann::ordered_json> answer = co_await std::move(enabling);
    if (!answer) co_return std::nullopt;
    const std::optional<QString> link = ShareLinkParser::extractShareLink(*answer);
    if (!link) co_return std::nullopt;
    // The link gets the outbound tag that planRemote later looks for at its end and that the
    // profile uses to name the outbound.
    co_return ShareLinkParser::withOutboundTag(*link, SingboxConfigBuilder::outboundTag(proxy, protocol));
}

// ---- disconnect and reconnect

QCoro::Task<void> ProxyStore::disconnectProxy(bool cancelReconnect) {
    const Self self(this);
    // Bumping the reconnect generation stops a pending reconnectSelectedProxy from connecting
    // again after this disconnect.
    if (cancelReconnect) ++m_reconnectGeneration;
    // Bumping the connect generation makes any connect still in flight drop out at its next check.
    const qint64 generation = ++m_connectGeneration;
    m_stateProxy = StateProxy::pending;
    // A tracking failure is only logged; the engine is still stopped.
    try {
        auto stopping = m_trafficService->stopTracking(m_vpnCore.get());
        co_await std::move(stopping);
    } catch (...) {
        Log::e(QStringLiteral("stop traffic tracking failed: %1").arg(errorClassOf(std::current_exception())),
               kProxyStoreConnectionTag);
    }
    // Up to the latency watch, only the store's survival is checked, so engine shutdown and
    // cleanup run even if a newer operation began; only the final state is gated by the
    // generation.
    if (!self) co_return;
    auto disconnecting = m_vpnCore->disconnect();
    const bool stopped = co_await std::move(disconnecting);
    if (!self) co_return;
    auto unwatching = stopLatencyWatch();
    co_await std::move(unwatching);
    if (!isCurrent(self, generation)) co_return;
    if (stopped) {
        setState(offOrDisabled());
        m_proxyService->clearPublicIpInfo();
        // With a local proxy, the public IP is reloaded only when reconnecting is cancelled;
        // otherwise the reconnect that follows connects again.
        if (!usesLocalProxy() || cancelReconnect) spawn(m_proxyService->loadPublicIpInfo(3));
        co_return;
    }
    // A failed stop leaves the engine's own report to decide between on and off.
    auto checking = m_vpnCore->isConnected();
    const bool connected = co_await std::move(checking);
    if (!isCurrent(self, generation)) co_return;
    setState(connected ? StateProxy::on : offOrDisabled());
}

QCoro::Task<void> ProxyStore::reconnectSelectedProxy() {
    const Self self(this);
    // A newer reconnect, or a disconnect that cancels reconnects, changes this value and stops the
    // second half.
    const qint64 reconnect = ++m_reconnectGeneration;
    auto disconnecting = disconnectProxy(false);
    co_await std::move(disconnecting);
    if (!self || m_disposed || reconnect != m_reconnectGeneration) co_return;
    // A reconnect connects again only for a local proxy, and only when the disconnect ended in
    // off, not disabled or still on.
    if (!usesLocalProxy() || stateProxy() != StateProxy::off) co_return;
    auto connecting = connectProxy();
    co_await std::move(connecting);
}

// ---- the engine's state

QCoro::Task<void> ProxyStore::restoreVpnState() {
    const Self self(this);
    // Without a selection there is no traffic key to track, so a running engine is not adopted.
    const std::optional<QString> key = selectedTrafficKey();
    if (!key) co_return;
    auto checking = m_vpnCore->isConnected();
    const bool connected = co_await std::move(checking);
    if (!self || m_disposed || !connected) co_return;
    // A connect or disconnect begun meanwhile owns the state.
    if (stateProxy() == StateProxy::pending) co_return;
    setState(StateProxy::on, ProxyConnectError{});
    try {
        // Tracking failures are logged; the state stays on.
        auto tracking = m_trafficService->startTracking(*key, m_vpnCore.get());
        co_await std::move(tracking);
    } catch (...) {
        Log::e(QStringLiteral("start traffic tracking failed: %1").arg(errorClassOf(std::current_exception())),
               kProxyStoreConnectionTag);
    }
    if (!self || m_disposed) co_return;
    listenOutboundLatencies();
    spawn(testCurrentCountryLatency());
}

void ProxyStore::handleVpnStatus(ConnectionStatus status) {
    // Status reports after disposal are ignored.
    if (m_disposed) return;
    // On a fault, tracking stops at once, ahead of every state check below.
    if (status == ConnectionStatus::error) spawn(m_trafficService->stopTracking(m_vpnCore.get()));
    // An engine stop ends the connection; reaching or reporting other statuses does not.
    const bool ended = status == ConnectionStatus::disconnected || status == ConnectionStatus::error;
    // The engine reports a fault as its service stopping first and the fault
    // right after: the fault still explains the stop it caused, as long as no
    // connect or disconnect began in between.
    if (status == ConnectionStatus::error && stateProxy() != StateProxy::on && m_stoppedByEngine &&
        *m_stoppedByEngine == m_connectGeneration) {
        // Only the error changes: the state already went off at the stop; the marker is cleared so
        // a second fault is not attached to the same stop.
        m_connectError = ProxyConnectError{ProxyConnectError::Reason::connectionFailed};
        m_stoppedByEngine.reset();
        return;
    }
    // While a connect or disconnect runs, its own steps decide.
    if (stateProxy() != StateProxy::on || !ended) return;
    {
        // State and error change inside one group so observers see them together.
        PropertyUpdateGroup group;
        if (status == ConnectionStatus::error)
            m_connectError = ProxyConnectError{ProxyConnectError::Reason::connectionFailed};
        m_stateProxy = offOrDisabled();
    }
    // The generation of an engine-made stop is remembered so a fault arriving right after can
    // still explain it.
    if (status == ConnectionStatus::disconnected) m_stoppedByEngine = m_connectGeneration;
    spawn(stopLatencyWatch());
    // After a fault, tracking was already stopped above.
    if (status == ConnectionStatus::disconnected) spawn(m_trafficService->stopTracking(m_vpnCore.get()));
    m_proxyService->clearPublicIpInfo();
    spawn(m_proxyService->loadPublicIpInfo(3));
}

QCoro::Task<bool> ProxyStore::applyOutboundForCurrentProxy(bool surfaceError, bool resetConnections) {
    auto applying = applyOutbound(surfaceError, resetConnections);
    // Only an applied switch counts as true; noProxy, overtaken and rejected all give false.
    co_return co_await std::move(applying) == OutboundApply::applied;
}

QCoro::Task<ProxyStore::OutboundApply> ProxyStore::applyOutbound(bool surfaceError, bool resetConnections) {
    const Self self(this);
    // Each switch takes its own generation; a later switch overtakes this one, and its result then
    // leaves the error alone.
    const qint64 outbound = ++m_outboundGeneration;
    const ProxyModel current = currentProxy();
    // An id of 0 means no proxy is selected, so the engine is not asked.
    if (current.id == 0) co_return OutboundApply::noProxy;
    const ProxyModel target = resolveProxyForSwitch(current);
    const QString tag = SingboxConfigBuilder::outboundTag(target, protocolFor(target));
    auto selecting = m_vpnCore->selectOutbound(tag, resetConnections);
    const bool selected = co_await std::move(selecting);
    if (!self || m_disposed || outbound != m_outboundGeneration) co_return OutboundApply::overtaken;
    if (selected) {
        // A successful switch clears any earlier error.
        m_connectError = ProxyConnectError{};
        co_return OutboundApply::applied;
    }
    // A rejected switch sets an error only when the caller asks for it to be shown.
    if (surfaceError) m_connectError = ProxyConnectError{ProxyConnectError::Reason::outboundSwitchFailed};
    co_return OutboundApply::rejected;
}

void ProxyStore::startReactions() {
    // The selection handler runs once immediately to match the current selection; the local-proxy
    // handler waits for its first change.
    m_stateDisposer.emplace(m_selectedProxyKey.addNotifier([this] { onSelectedProxyKeyChanged(); }));
    onSelectedProxyKeyChanged();
    m_localProxyDisposer.emplace(m_localProxyWatch.addNotifier([this] { onLocalProxyChanged(); }));
}

void ProxyStore::onSelectedProxyKeyChanged() {
    if (m_disposed) return;
    const bool selected = selectedProxyKey().has_value();
    // A new selection turns disabled into off, then checks whether the engine is already running.
    if (selected && stateProxy() == StateProxy::disabled) {
        m_stateProxy = StateProxy::off;
        spawn(restoreVpnState());
    } else if (!selected && stateProxy() == StateProxy::off) {
        // Losing the selection disables only an idle button; on and pending are left to the
        // running operations.
        m_stateProxy = StateProxy::disabled;
    }
}

void ProxyStore::onLocalProxyChanged() {
    if (m_disposed) return;
    // Editing the connected own proxy, or choosing another one while
    // connected through an own proxy, reconnects through the new settings.
    if (usesLocalProxy() && stateProxy() == StateProxy::on) spawn(reconnectSelectedProxy());
}

// ---- the application's lifecycle

QCoro::Task<void> ProxyStore::onAppResumed() {
    const Self self(this);
    const std::optional<QString> key = selectedTrafficKey();
    // Skipped while pending, since the running operation owns the state.
    if (!key || stateProxy() == StateProxy::pending) co_return;
    auto checking = m_vpnCore->isConnected();
    const bool connected = co_await std::move(checking);
    if (!self || m_disposed) co_return;
    // The state is checked again because an operation may have started during the await.
    if (stateProxy() != StateProxy::pending)
        setState(connected ? StateProxy::on : StateProxy::off, ProxyConnectError{});
    // When connected, tracking resumes and the latency listener is registered again.
    if (connected) {
        try {
            auto tracking = m_trafficService->startTracking(*key, m_vpnCore.get());
            co_await std::move(tracking);
        } catch (...) {
            Log::e(QStringLiteral("start traffic tracking failed: %1").arg(errorClassOf(std::current_exception())),
                   kProxyStoreConnectionTag);
        }
        if (self && !m_disposed) listenOutboundLatencies();
        co_return;
    }
    // When not connected, the latency watch and traffic tracking are stopped and the public IP is
    // loaded again.
    spawn(stopLatencyWatch());
    auto stopping = m_trafficService->stopTracking(m_vpnCore.get());
    co_await std::move(stopping);
    if (!self || m_disposed) co_return;
    m_proxyService->clearPublicIpInfo();
    auto lookingUp = m_proxyService->loadPublicIpInfo(3);
    co_await std::move(lookingUp);
}

QCoro::Task<void> ProxyStore::onAppBackgrounded() {
    // The traffic counters are flushed before the app goes to the background.
    auto flushing = m_trafficService->flush(m_vpnCore.get());
    co_await std::move(flushing);
}
