#pragma once

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include "domain/entities/access_ip_model.h"
#include "domain/entities/country_model.h"
#include "domain/entities/local_proxy_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/tags_model.h"
#include "shared/enums/ip_type.h"
#include "shared/enums/ip_version.h"
#include "shared/enums/state_proxy.h"
#include "shared/enums/status_proxy.h"
#include "shared/enums/type_proxy_enum.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/app/logic/network/proxy_filter.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_messages.h"
#include "universal_app_tavrinor/vpn/connection_status.h"

class AppLocalizations;
class ProxyService;
class ProxyVpnCore;
struct ProxyListModels;
class ServiceLocator;
class SessionService;
class SettingsService;
class VpnTrafficService;

// The store of the whole proxy area: the connect button and its state, the
// exit IP above it, the current proxy with its protocols and their latencies,
// the lists of the user's proxies with the search and the filters, the proxy
// whose details or notes are shown. The shared proxy data is the proxy
// service's and the traffic service's, read through bindings; the store adds
// screen state and is the only place that connects, disconnects and switches
// the engine, through the one connection facade it owns.
//
// Lifetimes: the main shell creates the store at its first lookup and calls
// disposeControllers() when the main flow is left; the store may then be
// destroyed while its coroutines wait. Every coroutine holds a QPointer to it
// and ends after an await when the store is gone or disposed; a connect or
// disconnect also ends when a newer one has begun (the generation counters).
// Neither disposal nor destruction stops the engine: a connection outlives the
// store, and the next store finds it again.
//
// UI thread only. (State, keys and computed values are in proxy_store.cpp;
// connect, disconnect and the engine's state in proxy_store_connection.cpp;
// latencies, the exit identity, details and per-proxy edits in
// proxy_store_details.cpp.)
class ProxyStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main shell provides the proxy store")
    // Megabytes per second with two decimals; "" while not connected.
    Q_PROPERTY(QString connectionSpeed READ connectionSpeedText NOTIFY connectionSpeedChanged)
    // The rows at the end of the class add their own Q_PROPERTY lines.
    Q_PROPERTY(TextFieldState *searchController READ searchController CONSTANT)
    Q_PROPERTY(TextFieldState *notesController READ notesController CONSTANT)
    // The lists as the search shows them, row by row with the service's roles.
    Q_PROPERTY(ListModelBase *filteredProxyList READ filteredProxyModel CONSTANT)
    Q_PROPERTY(ListModelBase *localProxyList READ localProxyModel CONSTANT)
    Q_PROPERTY(ListModelBase *mtProxyList READ mtProxyModel CONSTANT)
    Q_PROPERTY(QVariantList selectedProxyIds READ selectedProxyIds NOTIFY selectedProxyListChanged)
    Q_PROPERTY(ListModelBase *selectedProxyList READ selectedProxyModel CONSTANT)
    // Every loaded bought proxy, the search not applied (the bulk page's list).
    Q_PROPERTY(ListModelBase *proxyList READ proxyListModel CONSTANT)
    // The connection facade, for the developer tools under the connect button.
    Q_PROPERTY(QObject *vpnCore READ vpnCoreObject CONSTANT)

public:
    using Latencies = QHash<QString, qint64>;

    // Waits of the latency test.
    static constexpr int kLatencyTestTimeoutMs = 15000;
    static constexpr int kLatencyPollMs = 200;
    // Pauses before the exit-identity attempts of a local proxy.
    static constexpr int kEgressAttemptPausesMs[] = {1000, 2000, 4000};
    static constexpr int kActivePageLimit = 100;

    struct Services {
        std::shared_ptr<ProxyService> proxyService;
        std::shared_ptr<SessionService> sessionService;
        std::shared_ptr<SettingsService> settingsService;
        std::shared_ptr<VpnTrafficService> vpnTrafficService;

        static Services from(ServiceLocator &locator);
    };

    // `localizations` are the texts of the shell at this moment; the store
    // keeps them (they live as long as the process).
    ProxyStore(std::shared_ptr<ProxyService> proxyService, std::shared_ptr<SessionService> sessionService,
               const AppLocalizations &localizations, std::shared_ptr<SettingsService> settingsService,
               std::shared_ptr<VpnTrafficService> vpnTrafficService, QObject *parent = nullptr);
    ProxyStore(Services services, const AppLocalizations &localizations, QObject *parent = nullptr);
    ~ProxyStore() override;

    // Ends the reactions, the subscriptions and the facade; the engine is left
    // as it is.
    void disposeControllers();
    bool isDisposed() const { return m_disposed; }

    // The connection facade (the developer tools read its native log).
    ProxyVpnCore *vpnCore() const { return m_vpnCore.get(); }
    QObject *vpnCoreObject() const;

    // ---- observables and computed values: the TAVRINOR_OBSERVABLE rows at the
    // end of the class give each its getter, change signal and bindable.

    // The filter choices, as one value.
    ProxyFilter currentFilter() const { return m_filter.value(); }
    std::optional<QString> selectedProxyKey() const { return m_selectedProxyKey.value(); }
    // The status hint and the connect error in the store's texts (its text
    // form; the screens word them with the texts shown at that moment).
    QString statusSubtitle() const;
    QString connectErrorMessage() const;
    QString connectionSpeedText() const { return connectionSpeed().value_or(QString()); }
    QList<ProxyModel> proxyList() const { return m_proxyList.value(); }
    // The lists as the search shows them; the models follow the service's lists.
    QList<ProxyModel> filteredProxyList() const;
    QList<LocalProxyModel> localProxyList() const;
    QList<MtProxyModel> mtProxyList() const;
    ListModelBase *filteredProxyModel() const;
    ListModelBase *localProxyModel() const;
    ListModelBase *mtProxyModel() const;
    // The ticked proxies, row by row.
    ListModelBase *selectedProxyModel() const;
    ListModelBase *proxyListModel() const;
    QStringList ips() const { return m_ips.value(); }
    QList<qint64> ids() const { return m_ids.value(); }
    ProxyModel detailProxy() const { return m_detailProxy.value(); }

    // ---- plain getters

    QList<TypeProxyEnum> availableProtocolsForCurrent() const;
    // The last measured delay of the current proxy's outbound for `protocol`
    // (0: the test had no answer); none when unknown or nothing is selected.
    std::optional<qint64> latencyMsFor(TypeProxyEnum protocol) const;
    // Through QML: -1 for unknown.
    Q_INVOKABLE int latencyMsForIndex(int protocolIndex) const;
    TextFieldState *searchController() { return &m_searchController; }
    TextFieldState *notesController() { return &m_notesController; }
    // "remote:<id>" / "guest:<local id>" of the proxy in use; none when nothing is selected.
    std::optional<QString> selectedTrafficKey() const;

    // The store's observables and computed values, one "name: value" a line.
    QString toString() const;

    // ---- connect, disconnect and the engine's state

    Q_INVOKABLE void tapMainButton();
    QCoro::Task<void> onTapMainButton();
    QCoro::Task<void> connectProxy();
    QCoro::Task<void> disconnectProxy(bool cancelReconnect = true);
    QCoro::Task<void> onAppResumed();
    QCoro::Task<void> onAppBackgrounded();

    // ---- switching proxy and protocol (proxy_store_switching.cpp)

    // Makes this bought proxy the one in use; while connected, mostly by
    // selecting its outbound in the running profile.
    QCoro::Task<void> selectCurrentProxy(ProxyModel proxy);
    // Makes this own proxy the one in use; a connection is rebuilt through it.
    void selectLocalProxy(const LocalProxyModel &proxy);
    // Changes the protocol of the selected bought proxy.
    QCoro::Task<void> selectProtocol(TypeProxyEnum protocol);

    // ---- search

    Q_INVOKABLE void setProxySearchQuery(const QString &query);

    // ---- what the screens call (proxy_store_screens.cpp): a row names its
    // proxy by id, a protocol is its index in TypeProxyEnum, and the work runs
    // on without the caller waiting. An id that is not loaded, or an index out
    // of range, does nothing.

    Q_INVOKABLE void selectCurrentProxyById(qint64 proxyId);
    Q_INVOKABLE void selectLocalProxyById(qint64 localId);
    Q_INVOKABLE void selectProtocolIndex(int protocolIndex);
    Q_INVOKABLE void loadNextProxyPage();
    Q_INVOKABLE void changeSelectedProxyById(qint64 proxyId);
    Q_INVOKABLE void selectProxyProtocolById(qint64 proxyId, int protocolIndex);
    // Renews one loaded proxy for `days`, or sets its automatic renewal to
    // `days` (0: off); failures reach the user as the request's snack bar.
    Q_INVOKABLE void renewProxyById(qint64 proxyId, int days);
    Q_INVOKABLE void setAutoRenewalById(qint64 proxyId, int days);
    // The ids of the ticked proxies, in ticking order.
    QVariantList selectedProxyIds() const;

    // ---- the list: pages, filter, ticking and bulk actions (proxy_store_list.cpp)

    // Empties the search field and the query.
    Q_INVOKABLE void clearProxySearch();
    // The next page under the current filter; nothing while one loads or
    // without more pages.
    QCoro::Task<void> loadProxy();
    // The filter's values, then the list again from its first page.
    QCoro::Task<void> setFilterParameters(ProxyFilter filter);
    QCoro::Task<void> fetchIds(QString query);
    QCoro::Task<void> fetchIps(QString query);
    QCoro::Task<qint64> fetchProxyCount(QueryMap parameters);
    // Ticks the proxy, or unticks the ticked entry with its id.
    void changeSelectedProxyList(const ProxyModel &proxy);
    // Ticks every loaded proxy, also those the search hides.
    Q_INVOKABLE void selectAllProxy();
    Q_INVOKABLE void clearSelectedProxyList();
    // The balance is reloaded after a renewal that succeeded.
    QCoro::Task<void> renewProxies(QList<ProxyModel> proxies, int period);
    QCoro::Task<bool> setAutoRenewal(QList<ProxyModel> proxies, int value);
    QList<TypeProxyEnum> availableProtocols(const ProxyModel &proxy) const;
    TypeProxyEnum protocolForProxy(const ProxyModel &proxy) const;
    // Neither touches a running connection (that is selectProtocol's).
    QCoro::Task<bool> selectProxyProtocol(ProxyModel proxy, TypeProxyEnum protocol);
    QCoro::Task<bool> selectProxiesProtocol(QList<ProxyModel> proxies, TypeProxyEnum protocol);
    // The renewal request's body.
    static BodyMap renewBody(const QList<ProxyModel> &proxies, int period);

    // ---- latencies, exit identity, details and per-proxy edits

    QCoro::Task<void> testCurrentCountryLatency();
    Q_INVOKABLE void setDetailProxy(const ProxyModel &proxy);
    Q_INVOKABLE void toggleIsEditingNotes();
    QCoro::Task<bool> saveNotes();
    QCoro::Task<void> putTags(QList<TagsModel> tags);
    QCoro::Task<bool> deleteTag(TagsModel tag);
    QCoro::Task<void> putAccessips(QList<AccessIpModel> accessIps);
    QCoro::Task<bool> deleteAccessip(AccessIpModel accessIp);
    void deleteLocalProxy(const LocalProxyModel &proxy);
    qint64 downloadedBytesFor(const ProxyModel &proxy) const;
    qint64 downloadedBytesForLocal(const LocalProxyModel &proxy) const;

protected:
    // Builds the profile text; runs on a worker thread. Throws
    // ShareParseException for a link it cannot import.
    using ProfileBuild =
        std::function<QString(TypeProxyEnum, const ProxyModel &, const QStringList &, const QList<ProxyModel> &)>;
    // The profile builder with the deployment's settings (tests replace it).
    virtual ProfileBuild profileBuild() const;

private:
    using Self = QPointer<ProxyStore>;

    // The eight values of the current local proxy whose change reconnects.
    struct LocalProxyWatch {
        qint64 localId = 0;
        QString host;
        qint64 port = 0;
        TypeProxyEnum protocol = TypeProxyEnum::http;
        LocalProxyAuthenticationMethod authenticationMethod = LocalProxyAuthenticationMethod::credentials;
        QString username;
        QString secretId;
        QString updatedAt;
        friend bool operator==(const LocalProxyWatch &, const LocalProxyWatch &) = default;
    };

    // What a connect hands to the profile build.
    struct ConnectPlan {
        ProxyModel chosen;
        QList<ProxyModel> proxies;
        QStringList links;
        QString trafficKey;
        std::optional<qint64> localId;
        // Set for an own proxy that authenticates by address: its protocol
        // decides, since it offers no protocol with credentials.
        std::optional<TypeProxyEnum> protocol;
    };

    void setUpBindings();
    void startReactions();
    // The store is alive, not disposed, and no newer connect or disconnect began.
    static bool isCurrent(const Self &self, qint64 generation);
    void setState(StateProxy state, std::optional<ProxyConnectError> error = std::nullopt);
    StateProxy offOrDisabled() const { return hasSelectedProxy() ? StateProxy::off : StateProxy::disabled; }

    // Connect road.
    QCoro::Task<void> connectProxyImpl(Self self);
    QCoro::Task<std::optional<ConnectPlan>> planLocal(Self self, qint64 generation);
    QCoro::Task<std::optional<ConnectPlan>> planRemote(Self self, qint64 generation);
    QCoro::Task<void> finishConnect(Self self, qint64 generation, ConnectPlan plan, QString previousIp);
    QCoro::Task<void> afterConnected(Self self, qint64 generation, ConnectPlan plan, QString previousIp,
                                     bool lateSuccess);
    TypeProxyEnum protocolFor(const ProxyModel &proxy) const;
    ProxyModel resolveProxyForSwitch(const ProxyModel &proxy) const;
    QCoro::Task<QList<ProxyModel>> fetchAllActiveProxies();
    static QList<ProxyModel> proxiesForConfig(const QList<ProxyModel> &all, const ProxyModel &chosen);
    static QCoro::Task<QStringList> fetchEnabledProtocolLinks(std::shared_ptr<ProxyService> service,
                                                              QList<ProxyModel> proxies);
    static QCoro::Task<std::optional<QString>> fetchTaggedShareLink(std::shared_ptr<ProxyService> service,
                                                                    ProxyModel proxy, TypeProxyEnum protocol);
    QCoro::Task<void> reconnectSelectedProxy();
    QCoro::Task<void> restoreVpnState();
    void handleVpnStatus(ConnectionStatus status);
    QCoro::Task<bool> applyOutboundForCurrentProxy(bool surfaceError = true, bool resetConnections = true);
    // How an outbound apply ended: a newer apply that began meanwhile
    // overtakes it (and owns the selection and the error text).
    enum class OutboundApply { applied, rejected, overtaken, noProxy };
    QCoro::Task<OutboundApply> applyOutbound(bool surfaceError, bool resetConnections);
    void onSelectedProxyKeyChanged();
    void onLocalProxyChanged();

    // Latencies and the exit identity.
    void listenOutboundLatencies();
    QCoro::Task<void> stopLatencyWatch();
    QCoro::Task<void> refreshLocalProxyEgressIdentity(qint64 localId, qint64 generation, QString previousIp);
    static bool egressCheckGoesOn(const Self &self, qint64 localId, qint64 generation);
    QCoro::Task<void> deleteLocalProxyNow(LocalProxyModel proxy);

    std::shared_ptr<ProxyService> m_proxyService;
    std::shared_ptr<SessionService> m_sessionService;
    const AppLocalizations *m_localizations;
    std::shared_ptr<SettingsService> m_settingsService;
    std::shared_ptr<VpnTrafficService> m_trafficService;
    std::unique_ptr<ProxyVpnCore> m_vpnCore;
    std::unique_ptr<ProxyListModels> m_lists;

    TextFieldState m_searchController;
    TextFieldState m_notesController;

    bool m_disposed = false;
    qint64 m_connectGeneration = 0;
    qint64 m_reconnectGeneration = 0;
    qint64 m_outboundGeneration = 0;
    qint64 m_latencyGeneration = 0;
    // The connect generation at which the engine stopped by itself (its
    // fault report follows the stop).
    std::optional<qint64> m_stoppedByEngine;
    QMetaObject::Connection m_statusSubscription;
    QMetaObject::Connection m_latencySubscription;
    QList<QMetaObject::Connection> m_listSubscriptions;
    std::optional<QPropertyNotifier> m_stateDisposer;
    std::optional<QPropertyNotifier> m_localProxyDisposer;

    // Mirrors of the service's row lists, so that bindings can read them.
    QProperty<QList<ProxyModel>> m_remoteProxies;
    QProperty<QList<LocalProxyModel>> m_localProxies;

    QProperty<ProxyFilter> m_filter;
    QProperty<ProxyModel> m_detailProxySeed;
    QProperty<std::optional<QString>> m_selectedProxyKey;
    QProperty<QList<ProxyModel>> m_proxyList;
    QProperty<QStringList> m_ips;
    QProperty<QList<qint64>> m_ids;
    QProperty<ProxyModel> m_detailProxy;
    QProperty<std::optional<LocalProxyWatch>> m_localProxyWatch;

    using OptionalLocalProxy = std::optional<LocalProxyModel>;
    using OptionalText = std::optional<QString>;

    // Observables.
    TAVRINOR_OBSERVABLE(ProxyStore, StateProxy, stateProxy, StateProxy::disabled)
    TAVRINOR_OBSERVABLE(ProxyStore, QString, proxySearchQuery)
    TAVRINOR_OBSERVABLE(ProxyStore, bool, isLoadingPaginationProxy, false)
    TAVRINOR_OBSERVABLE(ProxyStore, bool, isEditingNotes, false)
    TAVRINOR_OBSERVABLE(ProxyStore, bool, isSavingNotes, false)
    // Through QML as the ids of the ticked proxies (selectedProxyIds).
    TAVRINOR_OBSERVABLE_CPP(ProxyStore, QList<ProxyModel>, selectedProxyList)
    // Why the last connect or switch failed; none after a success.
    TAVRINOR_OBSERVABLE_CPP(ProxyStore, ProxyConnectError, connectError)
    // The last measured delays by outbound tag (0: the test had no answer).
    TAVRINOR_OBSERVABLE_CPP(ProxyStore, Latencies, outboundLatencies)
    TAVRINOR_OBSERVABLE(ProxyStore, bool, isTestingLatency, false)

    // Computed values.
    TAVRINOR_OBSERVABLE(ProxyStore, bool, isGuest, false)
    TAVRINOR_OBSERVABLE(ProxyStore, bool, usesLocalProxy, false)
    TAVRINOR_OBSERVABLE(ProxyStore, bool, hasAvailableProxies, false)
    TAVRINOR_OBSERVABLE_CPP(ProxyStore, OptionalLocalProxy, currentLocalProxy)
    // The bought proxy in use (id 0: none), with its chosen protocol.
    TAVRINOR_OBSERVABLE_CPP(ProxyStore, ProxyModel, currentProxy)
    TAVRINOR_OBSERVABLE(ProxyStore, bool, hasSelectedProxy, false)
    // With a selected proxy, the protocol a connect would use for it;
    // otherwise the default protocol of the settings.
    TAVRINOR_OBSERVABLE_CPP(ProxyStore, TypeProxyEnum, effectiveProtocol, TypeProxyEnum::http)
    TAVRINOR_OBSERVABLE(ProxyStore, ProxyStatusHint, statusHint, ProxyStatusHint::purchaseProxy)
    // Megabytes per second with two decimals; none while not connected
    // (through QML as "": connectionSpeed).
    TAVRINOR_OBSERVABLE_CPP(ProxyStore, OptionalText, connectionSpeed)
    TAVRINOR_OBSERVABLE(ProxyStore, bool, isInitProxy, false)
    TAVRINOR_OBSERVABLE(ProxyStore, QString, myIp)
    TAVRINOR_OBSERVABLE(ProxyStore, QString, countryCode)
    TAVRINOR_OBSERVABLE(ProxyStore, bool, isMore, false)
    TAVRINOR_OBSERVABLE(ProxyStore, QString, displayedIp)
    TAVRINOR_OBSERVABLE(ProxyStore, QString, displayedCountryCode)
};
