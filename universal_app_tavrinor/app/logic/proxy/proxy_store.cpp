/*
 * Keeps the proxy area's screen state: it mirrors the proxy service's row lists into properties,
 * derives computed values from them through Qt bindings, and feeds the search query into the list
 * models the screens show. The constructor sets up the bindings, starts the traffic service's
 * initialisation against the owned connection facade, subscribes to the facade's status and starts
 * the reactions. Disposal and destruction undo this: they drop the property notifiers and the list
 * subscriptions and dispose the facade. Most methods here are getters that read these bindings,
 * plus a text dump of every value.
 */
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"

#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "shared/text_form.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_list_models.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/vpn_traffic_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/vpn/proxy_vpn_core.h"
#include "universal_app_tavrinor/vpn/singbox_config_builder.h"

namespace {

// Text for one optional range in toString: "null" when absent, otherwise both ends in TextForm's
// form.
QString rangeText(const std::optional<DateTimeRange> &range) {
    if (!range) return QStringLiteral("null");
    return QStringLiteral("DateTimeRange(start: %1, end: %2)")
        .arg(TextForm::value(range->start), TextForm::value(range->end));
}

}  // namespace

// The braces fill the struct in declaration order: proxy, session, settings, then traffic service.
ProxyStore::Services ProxyStore::Services::from(ServiceLocator &locator) {
    return {locator.get<ProxyService>(), locator.get<SessionService>(), locator.get<SettingsService>(),
            locator.get<VpnTrafficService>()};
}

// Delegates to the main constructor, whose parameter order differs: the localizations come between
// the session and settings services.
ProxyStore::ProxyStore(Services services, const AppLocalizations &localizations, QObject *parent)
    : ProxyStore(std::move(services.proxyService), std::move(services.sessionService), localizations,
                 std::move(services.settingsService), std::move(services.vpnTrafficService), parent) {}

ProxyStore::ProxyStore(std::shared_ptr<ProxyService> proxyService, std::shared_ptr<SessionService> sessionService,
                       const AppLocalizations &localizations, std::shared_ptr<SettingsService> settingsService,
                       std::shared_ptr<VpnTrafficService> vpnTrafficService, QObject *parent)
    : QObject(parent),
      m_proxyService(std::move(proxyService)),
      m_sessionService(std::move(sessionService)),
      m_localizations(&localizations),
      m_settingsService(std::move(settingsService)),
      m_trafficService(std::move(vpnTrafficService)),
      m_vpnCore(std::make_unique<ProxyVpnCore>()) {
    // Must run first, since it also creates m_lists, which every list getter dereferences.
    setUpBindings();

    // An engine that cannot be reached yet is tried again by every operation.
    spawn([](QPointer<VpnTrafficService> traffic, QPointer<ProxyVpnCore> core) -> QCoro::Task<void> {
        // The QPointers are checked once, before the await, so a store or facade destroyed earlier
        // skips the call; any exception is swallowed so it cannot escape the spawned task.
        try {
            if (traffic && core) co_await traffic->initialize(core.data());
        } catch (...) {
        }
    }(m_trafficService.get(), m_vpnCore.get()));
    // Kept as a handle so disposeControllers can cut exactly this connection.
    m_statusSubscription = connect(m_vpnCore.get(), &ProxyVpnCore::statusChanged, this, &ProxyStore::handleVpnStatus);
    startReactions();
}

ProxyStore::~ProxyStore() {
    // Destroyed without disposal (the shell always disposes first): the
    // facade goes with the store all the same, so nothing of the engine
    // client outlives it.
    m_disposed = true;
    // Destroying the notifiers unregisters their callbacks, so no property change can reach the
    // store during destruction.
    m_stateDisposer.reset();
    m_localProxyDisposer.reset();
    // These lambdas capture this, so they are cut before the members they write go away.
    for (const auto &subscription : std::as_const(m_listSubscriptions)) disconnect(subscription);
    if (m_vpnCore) m_vpnCore->dispose();
}

void ProxyStore::setUpBindings() {
    ProxyService *proxies = m_proxyService.get();
    SessionService *session = m_sessionService.get();
    VpnTrafficService *traffic = m_trafficService.get();

    // The service's lists are row models; their values are mirrored here so
    // that the computed values below follow them.
    m_remoteProxies = proxies->remoteProxies();
    // Initial copies; the connections below recopy a whole list on each itemsChanged, which
    // re-evaluates every binding that reads the mirror.
    m_localProxies = proxies->localProxies();
    m_listSubscriptions << connect(proxies->remoteProxyModel(), &ListModelBase::itemsChanged, this,
                                   [this, proxies] { m_remoteProxies = proxies->remoteProxies(); })
                        << connect(proxies->localProxyModel(), &ListModelBase::itemsChanged, this,
                                   [this, proxies] { m_localProxies = proxies->localProxies(); });

    // Guest means the session state is exactly guest; any other state counts as signed in.
    m_isGuest.setBinding([session] { return session->bindableSessionState().value() == SessionState::guest; });
    // A guest always uses the local proxy, whatever source the service has selected.
    m_usesLocalProxy.setBinding([this, proxies] {
        return m_isGuest.value() || proxies->bindableSelectedSource().value() == SelectedProxySource::local;
    });
    // Own proxies count for anyone, bought ones only when not a guest; a guest with three bought
    // proxies and no own one gets false.
    m_hasAvailableProxies.setBinding([this] {
        if (!m_localProxies.value().isEmpty()) return true;
        return !m_isGuest.value() && !m_remoteProxies.value().isEmpty();
    });
    m_currentLocalProxy.setBinding([proxies] { return proxies->bindableSelectedLocalProxy().value(); });
    m_currentProxy.setBinding([proxies] { return proxies->bindableSelectedProxy().value(); });
    // The key names the source and id, for example "local:7" or "remote:42"; a bought proxy with
    // id 0 counts as no selection.
    m_selectedProxyKey.setBinding([this]() -> std::optional<QString> {
        if (m_usesLocalProxy.value()) {
            const auto local = m_currentLocalProxy.value();
            if (!local) return std::nullopt;
            return QStringLiteral("local:") + QString::number(local->localId);
        }
        const qint64 id = m_currentProxy.value().id;
        if (id == 0) return std::nullopt;
        return QStringLiteral("remote:") + QString::number(id);
    });
    m_hasSelectedProxy.setBinding([this] { return m_selectedProxyKey.value().has_value(); });
    // With nothing selected, the settings' default protocol; otherwise protocolFor on the current
    // bought proxy.
    m_effectiveProtocol.setBinding([this, settings = m_settingsService.get()] {
        if (!m_hasSelectedProxy.value()) return settings->bindableTypeProxy().value();
        return protocolFor(m_currentProxy.value());
    });
    // Checked in priority order, for example a guest with no proxies, not connected, gets
    // addProxy.
    m_statusHint.setBinding([this] {
        if (m_stateProxy.value() == StateProxy::on) return ProxyStatusHint::connectionSpeed;
        if (m_hasAvailableProxies.value()) return ProxyStatusHint::tapToConnect;
        if (m_isGuest.value()) return ProxyStatusHint::addProxy;
        return ProxyStatusHint::purchaseProxy;
    });
    m_connectionSpeed.setBinding([this, traffic]() -> std::optional<QString> {
        if (m_stateProxy.value() != StateProxy::on) return std::nullopt;
        // The rate divided by one million with two decimals: 2,345,678 gives "2.35".
        return QString::number(double(traffic->bindableDownloadRate().value()) / 1000000.0, 'f', 2);
    });
    m_isInitProxy.setBinding([proxies] { return proxies->bindableIsInitialising().value(); });
    m_myIp.setBinding([proxies] { return proxies->bindablePublicIp().value(); });
    m_countryCode.setBinding([proxies] { return proxies->bindablePublicCountryCode().value(); });
    // The unfiltered bought proxies, the search not applied.
    m_proxyList.setBinding([this] { return m_remoteProxies.value(); });
    // The search works out the rows once per query change, in the models
    // the screens' lists show.
    m_lists = std::make_unique<ProxyListModels>(*proxies);
    // On each query change the same text goes to the remote, local and MT search models; the
    // selected-proxies model is not searched.
    connect(this, &ProxyStore::proxySearchQueryChanged, this, [this] {
        const QString query = proxySearchQuery();
        for (ProxySearchModel *model : {&m_lists->remote, &m_lists->local, &m_lists->mt}) model->setSearchText(query);
    });
    m_isMore.setBinding([proxies] { return proxies->bindableHasMoreRemoteProxies().value(); });
    m_ips.setBinding([proxies] { return proxies->bindableProxyIps().value(); });
    m_ids.setBinding([proxies] { return proxies->bindableProxyIds().value(); });
    // A seed with id 0 is returned as is; otherwise the loaded proxy with the same id replaces it,
    // so list updates show in the details, and the seed stays when that id is not loaded.
    m_detailProxy.setBinding([this] {
        const ProxyModel seed = m_detailProxySeed.value();
        if (seed.id == 0) return seed;
        for (const ProxyModel &p : m_proxyList.value())
            if (p.id == seed.id) return p;
        return seed;
    });
    // Only the fields that should reconnect are copied, and the defaulted == makes a change to any
    // other field of the proxy yield an equal watch.
    m_localProxyWatch.setBinding([this]() -> std::optional<LocalProxyWatch> {
        const auto local = m_currentLocalProxy.value();
        if (!local) return std::nullopt;
        return LocalProxyWatch{
            local->localId,  local->host,     local->port,     local->protocol, local->authenticationMethod,
            local->username, local->secretId, local->updatedAt};
    });
    // The exit shown above the button: a bought proxy's own address while
    // connected through it; an own proxy's exit as last looked up, or as
    // stored on it while a lookup runs; otherwise the lookup's answer.
    const auto displayed = [this](auto remoteValue, auto publicValue, auto storedValue) {
        // The lookup is read before any branch so the binding depends on it in every case.
        return [this, remoteValue, publicValue, storedValue] {
            const QString looked = publicValue();
            // Not connected: the lookup's answer as it stands.
            if (m_stateProxy.value() != StateProxy::on) return looked;
            // Connected through a bought proxy: that proxy's own field, ignoring the lookup.
            if (!m_usesLocalProxy.value()) return remoteValue(m_currentProxy.value());
            // Connected through an own proxy: a non-empty lookup wins, else the value stored on
            // the proxy, else empty.
            if (!looked.isEmpty()) return looked;
            const auto local = m_currentLocalProxy.value();
            return local ? storedValue(*local) : QString();
        };
    };
    // The same rule built twice, once for the IP and once for the country code.
    m_displayedIp.setBinding(displayed([](const ProxyModel &p) { return p.ip; }, [this] { return m_myIp.value(); },
                                       [](const LocalProxyModel &p) { return p.publicIp; }));
    m_displayedCountryCode.setBinding(displayed([](const ProxyModel &p) { return p.countryId; },
                                                [this] { return m_countryCode.value(); },
                                                [](const LocalProxyModel &p) { return p.countryCode; }));
}

// The facade as a plain QObject for the QML vpnCore property.
QObject *ProxyStore::vpnCoreObject() const { return m_vpnCore.get(); }

void ProxyStore::disposeControllers() {
    // A second call does nothing, so the destructor and the shell can both dispose.
    if (m_disposed) return;
    m_stateDisposer.reset();
    m_localProxyDisposer.reset();
    m_disposed = true;
    // Spawned, not awaited: the latency watch stops on its own after disposal.
    spawn(stopLatencyWatch());
    disconnect(m_statusSubscription);
    for (const auto &subscription : std::as_const(m_listSubscriptions)) disconnect(subscription);
    // Cleared so the destructor's loop finds nothing left to disconnect.
    m_listSubscriptions.clear();
    // The traffic service writes its counters with the facade's last report.
    // The facade lets go of the engine client's events at once, not after
    // that write: the event loop may end first (the program's shutdown).
    spawn([](QPointer<VpnTrafficService> traffic, QPointer<ProxyVpnCore> core) -> QCoro::Task<void> {
        try {
            if (traffic && core) co_await traffic->dispose(core.data());
        } catch (...) {
        }
    }(m_trafficService.get(), m_vpnCore.get()));
    m_vpnCore->dispose();
}

void ProxyStore::setState(StateProxy state, std::optional<ProxyConnectError> error) {
    PropertyUpdateGroup group;
    // The error is written only when given; a state change without one leaves the last error in
    // place.
    if (error) m_connectError = *error;
    m_stateProxy = state;
}

// Both texts use the localizations captured at construction.
QString ProxyStore::statusSubtitle() const { return proxyStatusHintText(statusHint(), *m_localizations); }
QString ProxyStore::connectErrorMessage() const { return connectError().textIn(*m_localizations); }

// ---- plain getters

QList<TypeProxyEnum> ProxyStore::availableProtocolsForCurrent() const {
    // With nothing selected the list is empty, even if currentProxy still carries protocols.
    if (!hasSelectedProxy()) return {};
    return currentProxy().availableProtocols();
}

std::optional<qint64> ProxyStore::latencyMsFor(TypeProxyEnum protocol) const {
    if (!hasSelectedProxy()) return std::nullopt;
    const Latencies latencies = m_outboundLatencies.value();
    // Latencies are keyed by the outbound tag the config builder gives this proxy and protocol, so
    // a lookup matches only the tags of the running profile.
    const auto found = latencies.constFind(SingboxConfigBuilder::outboundTag(currentProxy(), protocol));
    if (found == latencies.constEnd()) return std::nullopt;
    return *found;
}

int ProxyStore::latencyMsForIndex(int protocolIndex) const {
    // The index must lie within TypeProxyEnum's values before the cast; out of range or unknown
    // gives -1, while a measured 0 stays 0.
    if (protocolIndex < 0 || protocolIndex >= enumValues<TypeProxyEnum>().size()) return -1;
    const auto latency = latencyMsFor(static_cast<TypeProxyEnum>(protocolIndex));
    return latency ? int(*latency) : -1;
}

QList<ProxyModel> ProxyStore::filteredProxyList() const {
    // The search model applies its query to the service's current list each call; the result is
    // not kept.
    return m_lists->remote.values(m_proxyService->remoteProxies());
}
QList<LocalProxyModel> ProxyStore::localProxyList() const {
    return m_lists->local.values(m_proxyService->localProxies());
}
QList<MtProxyModel> ProxyStore::mtProxyList() const { return m_lists->mt.values(m_proxyService->mtProxies()); }
ListModelBase *ProxyStore::filteredProxyModel() const { return &m_lists->remote; }
ListModelBase *ProxyStore::localProxyModel() const { return &m_lists->local; }
ListModelBase *ProxyStore::mtProxyModel() const { return &m_lists->mt; }
ListModelBase *ProxyStore::selectedProxyModel() const { return &m_lists->selected; }
// The service's own row model, unsearched.
ListModelBase *ProxyStore::proxyListModel() const { return m_proxyService->remoteProxyModel(); }

std::optional<QString> ProxyStore::selectedTrafficKey() const {
    if (!selectedProxyKey()) return std::nullopt;
    // A key in local mode implies currentLocalProxy is set, since the key binding returns none
    // without it.
    if (usesLocalProxy()) return ProxyTrafficKey::guest(currentLocalProxy()->localId);
    return ProxyTrafficKey::remote(currentProxy().id);
}

// The change signal reaches the handler from setUpBindings, which passes the query to the search
// models.
void ProxyStore::setProxySearchQuery(const QString &query) { m_proxySearchQuery = query; }

QString ProxyStore::toString() const {
    // Read once so every filter line comes from the same snapshot.
    const ProxyFilter filter = m_filter.value();
    QStringList lines;
    const auto line = [&lines](const char *name, const auto &value) {
        lines.append(QLatin1String(name) + QLatin1String(": ") + TextForm::value(value));
    };
    line("stateProxy", stateProxy());
    line("proxySearchQuery", proxySearchQuery());
    line("isLoadingPaginationProxy", isLoadingPaginationProxy());
    line("isEditingNotes", isEditingNotes());
    line("isSavingNotes", isSavingNotes());
    // The ranges are optional, so they go through rangeText instead of the generic line.
    lines.append(QStringLiteral("filterCreateRange: ") + rangeText(filter.createdRange));
    lines.append(QStringLiteral("filterEndRange: ") + rangeText(filter.endRange));
    line("statusProxy", filter.status);
    line("versions", filter.ipVersions);
    line("types", filter.ipTypes);
    line("tags", filter.tags);
    line("accessIps", filter.accessIps);
    line("selectedIps", filter.ips);
    line("selectedIds", filter.ids);
    line("ports", filter.ports);
    line("orders", filter.orders);
    line("countries", filter.countries);
    line("isExcludeTags", filter.excludeTags);
    line("isExcludeAccessips", filter.excludeAccessIps);
    line("isExcludeOrders", filter.excludeOrders);
    line("isExcludeCountry", filter.excludeCountries);
    line("selectedProxyList", selectedProxyList());
    line("isGuest", isGuest());
    line("usesLocalProxy", usesLocalProxy());
    line("hasAvailableProxies", hasAvailableProxies());
    line("currentLocalProxy", currentLocalProxy());
    line("selectedProxyKey", selectedProxyKey());
    line("hasSelectedProxy", hasSelectedProxy());
    line("statusSubtitle", statusSubtitle());
    line("connectionSpeed", connectionSpeed());
    line("isInitProxy", isInitProxy());
    line("currentProxy", currentProxy());
    line("myIp", myIp());
    line("countryCode", countryCode());
    line("proxyList", proxyList());
    line("filteredProxyList", filteredProxyList());
    line("localProxyList", localProxyList());
    line("isMore", isMore());
    line("ips", ips());
    line("ids", ids());
    line("detailProxy", detailProxy());
    // Lines joined by a comma and a newline, with a trailing newline and four spaces.
    return lines.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}
