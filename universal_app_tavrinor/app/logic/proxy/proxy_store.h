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
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/app/logic/network/proxy_filter.h"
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
    Q_PROPERTY(StateProxy stateProxy READ stateProxy NOTIFY stateProxyChanged)
    Q_PROPERTY(QString connectErrorMessage READ connectErrorMessage NOTIFY connectErrorMessageChanged)
    Q_PROPERTY(bool isTestingLatency READ isTestingLatency NOTIFY isTestingLatencyChanged)
    Q_PROPERTY(bool isEditingNotes READ isEditingNotes NOTIFY isEditingNotesChanged)
    Q_PROPERTY(bool isSavingNotes READ isSavingNotes NOTIFY isSavingNotesChanged)
    Q_PROPERTY(bool isLoadingPaginationProxy READ isLoadingPaginationProxy NOTIFY isLoadingPaginationProxyChanged)
    Q_PROPERTY(QString proxySearchQuery READ proxySearchQuery NOTIFY proxySearchQueryChanged)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY isGuestChanged)
    Q_PROPERTY(bool usesLocalProxy READ usesLocalProxy NOTIFY usesLocalProxyChanged)
    Q_PROPERTY(bool hasAvailableProxies READ hasAvailableProxies NOTIFY hasAvailableProxiesChanged)
    Q_PROPERTY(bool hasSelectedProxy READ hasSelectedProxy NOTIFY hasSelectedProxyChanged)
    Q_PROPERTY(QString statusSubtitle READ statusSubtitle NOTIFY statusSubtitleChanged)
    // Megabytes per second with two decimals; "" while not connected.
    Q_PROPERTY(QString connectionSpeed READ connectionSpeedText NOTIFY connectionSpeedChanged)
    Q_PROPERTY(bool isInitProxy READ isInitProxy NOTIFY isInitProxyChanged)
    Q_PROPERTY(QString myIp READ myIp NOTIFY myIpChanged)
    Q_PROPERTY(QString countryCode READ countryCode NOTIFY countryCodeChanged)
    Q_PROPERTY(QString displayedIp READ displayedIp NOTIFY displayedIpChanged)
    Q_PROPERTY(QString displayedCountryCode READ displayedCountryCode NOTIFY displayedCountryCodeChanged)
    Q_PROPERTY(bool isMore READ isMore NOTIFY isMoreChanged)
    Q_PROPERTY(TextFieldState *searchController READ searchController CONSTANT)
    Q_PROPERTY(TextFieldState *notesController READ notesController CONSTANT)
    // The lists as the search shows them, row by row with the service's roles.
    Q_PROPERTY(ListModelBase *filteredProxyList READ filteredProxyModel CONSTANT)
    Q_PROPERTY(ListModelBase *localProxyList READ localProxyModel CONSTANT)
    Q_PROPERTY(ListModelBase *mtProxyList READ mtProxyModel CONSTANT)
    Q_PROPERTY(QVariantList selectedProxyIds READ selectedProxyIds NOTIFY selectedProxyListChanged)
    Q_PROPERTY(ListModelBase *selectedProxyList READ selectedProxyModel CONSTANT)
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

    // ---- observables

    StateProxy stateProxy() const { return m_stateProxy.value(); }
    QString connectErrorMessage() const { return m_connectError.value(); }
    bool isTestingLatency() const { return m_isTestingLatency.value(); }
    bool isEditingNotes() const { return m_isEditingNotes.value(); }
    bool isSavingNotes() const { return m_isSavingNotes.value(); }
    bool isLoadingPaginationProxy() const { return m_isLoadingPaginationProxy.value(); }
    QString proxySearchQuery() const { return m_proxySearchQuery.value(); }
    Latencies outboundLatencies() const { return m_outboundLatencies.value(); }
    QList<ProxyModel> selectedProxyList() const { return m_selectedProxyList.value(); }
    // The filter choices, as one value.
    ProxyFilter currentFilter() const { return m_filter.value(); }

    // ---- computed values

    bool isGuest() const { return m_isGuest.value(); }
    bool usesLocalProxy() const { return m_usesLocalProxy.value(); }
    bool hasAvailableProxies() const { return m_hasAvailableProxies.value(); }
    std::optional<LocalProxyModel> currentLocalProxy() const { return m_currentLocalProxy.value(); }
    std::optional<QString> selectedProxyKey() const { return m_selectedProxyKey.value(); }
    bool hasSelectedProxy() const { return m_hasSelectedProxy.value(); }
    QString statusSubtitle() const { return m_statusSubtitle.value(); }
    std::optional<QString> connectionSpeed() const { return m_connectionSpeed.value(); }
    QString connectionSpeedText() const { return connectionSpeed().value_or(QString()); }
    bool isInitProxy() const { return m_isInitProxy.value(); }
    ProxyModel currentProxy() const { return m_currentProxy.value(); }
    QString myIp() const { return m_myIp.value(); }
    QString countryCode() const { return m_countryCode.value(); }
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
    bool isMore() const { return m_isMore.value(); }
    QStringList ips() const { return m_ips.value(); }
    QList<qint64> ids() const { return m_ids.value(); }
    ProxyModel detailProxy() const { return m_detailProxy.value(); }
    QString displayedIp() const { return m_displayedIp.value(); }
    QString displayedCountryCode() const { return m_displayedCountryCode.value(); }

    // ---- plain getters

    // With a selected proxy, the protocol a connect would use for it;
    // otherwise the default protocol of the settings.
    TypeProxyEnum effectiveProtocol() const;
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

signals:
    void stateProxyChanged();
    void connectErrorMessageChanged();
    void isTestingLatencyChanged();
    void isEditingNotesChanged();
    void isSavingNotesChanged();
    void isLoadingPaginationProxyChanged();
    void proxySearchQueryChanged();
    void outboundLatenciesChanged();
    void isGuestChanged();
    void usesLocalProxyChanged();
    void hasAvailableProxiesChanged();
    void hasSelectedProxyChanged();
    void statusSubtitleChanged();
    void connectionSpeedChanged();
    void isInitProxyChanged();
    void myIpChanged();
    void countryCodeChanged();
    void displayedIpChanged();
    void displayedCountryCodeChanged();
    void isMoreChanged();
    void selectedProxyListChanged();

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
    void setState(StateProxy state, std::optional<QString> error = std::nullopt);
    StateProxy offOrDisabled() const { return hasSelectedProxy() ? StateProxy::off : StateProxy::disabled; }
    QString localizedConnectFailed() const;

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

    // Observables.
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProxyStore, StateProxy, m_stateProxy, StateProxy::disabled,
                                         &ProxyStore::stateProxyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, QString, m_proxySearchQuery, &ProxyStore::proxySearchQueryChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProxyStore, bool, m_isLoadingPaginationProxy, false,
                                         &ProxyStore::isLoadingPaginationProxyChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProxyStore, bool, m_isEditingNotes, false, &ProxyStore::isEditingNotesChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProxyStore, bool, m_isSavingNotes, false, &ProxyStore::isSavingNotesChanged)
    QProperty<ProxyFilter> m_filter;
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, QList<ProxyModel>, m_selectedProxyList,
                               &ProxyStore::selectedProxyListChanged)
    QProperty<ProxyModel> m_detailProxySeed;
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, QString, m_connectError, &ProxyStore::connectErrorMessageChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, Latencies, m_outboundLatencies, &ProxyStore::outboundLatenciesChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProxyStore, bool, m_isTestingLatency, false,
                                         &ProxyStore::isTestingLatencyChanged)

    // Computed values.
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, bool, m_isGuest, &ProxyStore::isGuestChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, bool, m_usesLocalProxy, &ProxyStore::usesLocalProxyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, bool, m_hasAvailableProxies, &ProxyStore::hasAvailableProxiesChanged)
    QProperty<std::optional<LocalProxyModel>> m_currentLocalProxy;
    QProperty<std::optional<QString>> m_selectedProxyKey;
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, bool, m_hasSelectedProxy, &ProxyStore::hasSelectedProxyChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, QString, m_statusSubtitle, &ProxyStore::statusSubtitleChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, std::optional<QString>, m_connectionSpeed,
                               &ProxyStore::connectionSpeedChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, bool, m_isInitProxy, &ProxyStore::isInitProxyChanged)
    QProperty<ProxyModel> m_currentProxy;
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, QString, m_myIp, &ProxyStore::myIpChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, QString, m_countryCode, &ProxyStore::countryCodeChanged)
    QProperty<QList<ProxyModel>> m_proxyList;
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, bool, m_isMore, &ProxyStore::isMoreChanged)
    QProperty<QStringList> m_ips;
    QProperty<QList<qint64>> m_ids;
    QProperty<ProxyModel> m_detailProxy;
    QProperty<std::optional<LocalProxyWatch>> m_localProxyWatch;
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, QString, m_displayedIp, &ProxyStore::displayedIpChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProxyStore, QString, m_displayedCountryCode, &ProxyStore::displayedCountryCodeChanged)
};
