#pragma once

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "domain/entities/check_proxy_model.h"
#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/local_proxy_model.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/public_ip_info_model.h"
#include "shared/request_maps.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/network/paginated_fetch_mixin.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class AppUseCases;
class ProxyRenewalHook;

// The proxy data that outlives the screens: the user's bought proxies as
// loaded page by page, the MTProto proxies, today's traffic per bought proxy,
// the filter choices, the chosen bought proxy, the user's own proxies with the
// chosen one and the source of the choice, and the current exit IP. Stores
// read its properties and change them only through its operations.
//
// Stale results: init and clearRemoteData start a new data generation, and a
// load given a generation applies nothing once it has moved on; the exit-IP
// lookups have a generation of their own, so the last lookup or clear wins.
// Every coroutine compares the generation it copied after each await.
//
// Own proxies' passwords never enter a property, a model role or a log line:
// they go straight from the caller to the encrypted store and back.
//
// UI thread only. (Lists, selection and the exit IP are in proxy_service.cpp;
// own proxies, protocols and changes of single proxies in
// proxy_service_changes.cpp.)
class ProxyService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isInitialising READ isInitialising NOTIFY isInitialisingChanged BINDABLE bindableIsInitialising)
    Q_PROPERTY(QString publicIp READ publicIp NOTIFY publicIpChanged BINDABLE bindablePublicIp)
    Q_PROPERTY(QString publicCountryCode READ publicCountryCode NOTIFY publicCountryCodeChanged BINDABLE
                   bindablePublicCountryCode)
    Q_PROPERTY(ProxyModel selectedProxy READ selectedProxy NOTIFY selectedProxyChanged BINDABLE bindableSelectedProxy)
    Q_PROPERTY(TrafficById todaysTraffic READ todaysTraffic NOTIFY todaysTrafficChanged BINDABLE bindableTodaysTraffic)
    Q_PROPERTY(bool hasMoreRemoteProxies READ hasMoreRemoteProxies NOTIFY hasMoreRemoteProxiesChanged BINDABLE
                   bindableHasMoreRemoteProxies)
    Q_PROPERTY(OptionalLocalProxy selectedLocalProxy READ selectedLocalProxy NOTIFY selectedLocalProxyChanged BINDABLE
                   bindableSelectedLocalProxy)
    Q_PROPERTY(SelectedProxySource selectedSource READ selectedSource NOTIFY selectedSourceChanged BINDABLE
                   bindableSelectedSource)
    Q_PROPERTY(QStringList proxyIps READ proxyIps NOTIFY proxyIpsChanged BINDABLE bindableProxyIps)
    Q_PROPERTY(bool hasMoreProxyIps READ hasMoreProxyIps NOTIFY hasMoreProxyIpsChanged BINDABLE bindableHasMoreProxyIps)
    Q_PROPERTY(ProxyIds proxyIds READ proxyIds NOTIFY proxyIdsChanged BINDABLE bindableProxyIds)
    Q_PROPERTY(bool hasMoreProxyIds READ hasMoreProxyIds NOTIFY hasMoreProxyIdsChanged BINDABLE bindableHasMoreProxyIds)
    // The three lists, row by row, for the screens.
    Q_PROPERTY(ListModelBase *remoteProxyModel READ remoteProxyModel CONSTANT)
    Q_PROPERTY(ListModelBase *mtProxyModel READ mtProxyModel CONSTANT)
    Q_PROPERTY(ListModelBase *localProxyModel READ localProxyModel CONSTANT)

public:
    using TrafficById = QMap<qint64, qint64>;
    using OptionalLocalProxy = std::optional<LocalProxyModel>;
    using ProxyIds = QList<qint64>;
    using Generation = std::optional<quint64>;

    static constexpr int kProxyPageLimit = 100;
    static constexpr int kMtProxyLimit = 200;
    static constexpr int kTodaysTrafficIdLimit = 200;
    static constexpr int kPublicIpAttemptPauseMs = 500;

    ProxyService(std::shared_ptr<AppUseCases> useCases, std::shared_ptr<ProxyRenewalHook> renewalHook,
                 QObject *parent = nullptr);
    ~ProxyService() override;

    // ---- lists, selection and the exit IP

    // The initial load (a guest gets only the own proxies and the exit IP).
    // Errors of the local database reach the caller.
    QCoro::Task<void> init(bool guestOnly);
    // Forgets everything of the signed-in user; own proxies and their choice stay.
    void clearRemoteData();

    QCoro::Task<QList<ProxyModel>> fetchProxyList(QueryMap query, bool forProxyList = true, Generation generation = {},
                                                  bool isClearProxy = false);
    // A further page (not `reset`) asked while a page is on its way asks
    // nothing: its offset would be that of the page still coming.
    QCoro::Task<void> fetchProxyPage(QueryMap query, Generation generation = {}, bool reset = false);
    QCoro::Task<void> fetchTodaysTraffic(QList<qint64> proxyIds, Generation generation = {});
    qint64 todaysTrafficFor(qint64 proxyId) const { return m_todaysTraffic.value().value(proxyId); }
    QCoro::Task<QList<qint64>> fetchProxyIds(Generation generation = {}, bool isClearIds = false, QString query = {});
    QCoro::Task<QStringList> fetchProxyIps(Generation generation = {}, bool isClearIps = false, QString query = {});
    // 0 on failure.
    QCoro::Task<qint64> fetchProxyCount(QueryMap query);
    QCoro::Task<void> fetchMtProxies(Generation generation = {});
    QCoro::Task<void> fetchCurrentProxy(quint64 generation);
    // Sets the choice and stores it without waiting.
    void setSelectedProxy(const ProxyModel &proxy);
    void selectSource();
    QCoro::Task<std::optional<PublicIpInfoModel>> loadPublicIpInfo(int attempts = 1);
    void clearPublicIpInfo();

    // ---- own proxies (errors of the local store reach the caller; the
    // properties change only after the store succeeded)

    QCoro::Task<void> fetchLocalProxies(quint64 generation);
    void selectLocalProxy(const LocalProxyModel &proxy);
    QCoro::Task<LocalProxyModel> createLocalProxy(LocalProxyModel proxy, QString password);
    QCoro::Task<LocalProxyModel> updateLocalProxy(LocalProxyModel proxy, QString password);
    QCoro::Task<void> deleteLocalProxy(qint64 localId);
    QCoro::Task<void> updateLocalProxyEgressIdentity(std::optional<QString> countryCode, qint64 localId,
                                                     std::optional<QString> publicIp);
    QCoro::Task<std::optional<QString>> fetchLocalProxyPassword(std::optional<QString> secretId);
    // An own proxy in the shape of a bought one, for the profile builder.
    static ProxyModel mapLocalProxyForConnection(const QString &password, const LocalProxyModel &proxy);

    // ---- protocols

    // The backend's answer as sent (it carries the share link), none on failure.
    QCoro::Task<std::optional<nlohmann::ordered_json>> enableProtocol(qint64 proxyId, TypeProxyEnum protocol);
    QCoro::Task<bool> setTypeProxy(qint64 proxyId, TypeProxyEnum protocol);
    QCoro::Task<bool> selectProtocol(ProxyModel proxy, TypeProxyEnum protocol);
    QCoro::Task<bool> selectProtocols(QList<ProxyModel> proxies, TypeProxyEnum protocol);
    static TypeProxyEnum resolveProtocol(const ProxyModel &proxy, std::optional<TypeProxyEnum> defaultProtocol);
    static QList<TypeProxyEnum> commonAvailableProtocols(const QList<ProxyModel> &proxies);
    // In the order shown to the user: http, socks, shadowsocks, vless.
    static QList<TypeProxyEnum> availableProtocols(const ProxyModel &proxy);
    // The name the backend knows a protocol by ("socks5" for socks, "" for none).
    static QString protocolWireName(TypeProxyEnum protocol);

    // ---- changes of bought proxies (true on success)

    QCoro::Task<bool> autorenew(QList<qint64> proxyIds, int value);
    QCoro::Task<bool> renewProxies(BodyMap body);
    QCoro::Task<bool> deleteAccessip(AccessIpModel accessIp, qint64 proxyId);
    QCoro::Task<bool> putAccessips(QList<AccessIpModel> accessIps, qint64 proxyId);
    QCoro::Task<bool> deleteTag(TagsModel tag, qint64 proxyId);
    QCoro::Task<bool> putTags(QList<TagsModel> tags, qint64 proxyId);
    QCoro::Task<bool> changeNotes(QString notes, qint64 proxyId);

    // ---- checks (empty on failure)

    QCoro::Task<QList<ProxyCheckResultModel>> checkProxy(QList<CheckProxyModel> proxies);
    QCoro::Task<QList<CheckResultSpeedModel>> checkSpeed(QList<ProxyModel> proxies, TypeProxyEnum protocol);

    // ---- properties

    bool isInitialising() const { return m_isInitialising.value(); }
    QBindable<bool> bindableIsInitialising() const { return &m_isInitialising; }
    QString publicIp() const { return m_publicIp.value(); }
    QBindable<QString> bindablePublicIp() const { return &m_publicIp; }
    QString publicCountryCode() const { return m_publicCountryCode.value(); }
    QBindable<QString> bindablePublicCountryCode() const { return &m_publicCountryCode; }
    ProxyModel selectedProxy() const { return m_selectedProxy.value(); }
    QBindable<ProxyModel> bindableSelectedProxy() const { return &m_selectedProxy; }
    TrafficById todaysTraffic() const { return m_todaysTraffic.value(); }
    QBindable<TrafficById> bindableTodaysTraffic() const { return &m_todaysTraffic; }
    bool hasMoreRemoteProxies() const { return m_hasMoreRemoteProxies.value(); }
    QBindable<bool> bindableHasMoreRemoteProxies() const { return &m_hasMoreRemoteProxies; }
    OptionalLocalProxy selectedLocalProxy() const { return m_selectedLocalProxy.value(); }
    QBindable<OptionalLocalProxy> bindableSelectedLocalProxy() const { return &m_selectedLocalProxy; }
    SelectedProxySource selectedSource() const { return m_selectedSource.value(); }
    QBindable<SelectedProxySource> bindableSelectedSource() const { return &m_selectedSource; }
    QStringList proxyIps() const { return m_proxyIps.value(); }
    QBindable<QStringList> bindableProxyIps() const { return &m_proxyIps; }
    bool hasMoreProxyIps() const { return m_hasMoreProxyIps.value(); }
    QBindable<bool> bindableHasMoreProxyIps() const { return &m_hasMoreProxyIps; }
    ProxyIds proxyIds() const { return m_proxyIds.value(); }
    QBindable<ProxyIds> bindableProxyIds() const { return &m_proxyIds; }
    bool hasMoreProxyIds() const { return m_hasMoreProxyIds.value(); }
    QBindable<bool> bindableHasMoreProxyIds() const { return &m_hasMoreProxyIds; }

    const QList<ProxyModel> &remoteProxies() const { return m_remoteProxies.items(); }
    const QList<MtProxyModel> &mtProxies() const { return m_mtProxies.items(); }
    const QList<LocalProxyModel> &localProxies() const { return m_localProxies.items(); }
    ListModel<ProxyModel> *remoteProxyModel() { return &m_remoteProxies; }
    ListModel<MtProxyModel> *mtProxyModel() { return &m_mtProxies; }
    ListModel<LocalProxyModel> *localProxyModel() { return &m_localProxies; }
    // The roles of a bought proxy's row, for other lists of bought proxies.
    static QList<ListModel<ProxyModel>::Role> remoteProxyRoles();

    quint64 generation() const { return m_generation; }

signals:
    void isInitialisingChanged();
    void publicIpChanged();
    void publicCountryCodeChanged();
    void selectedProxyChanged();
    void todaysTrafficChanged();
    void hasMoreRemoteProxiesChanged();
    void selectedLocalProxyChanged();
    void selectedSourceChanged();
    void proxyIpsChanged();
    void hasMoreProxyIpsChanged();
    void proxyIdsChanged();
    void hasMoreProxyIdsChanged();

private:
    using Self = QPointer<ProxyService>;

    bool isStale(Generation generation) const { return generation && *generation != m_generation; }
    void clearData();
    static QueryMap listParams(QueryMap query, qint64 offset);
    // Replaces the first cached proxy of each id by its changed copy, and the
    // chosen proxy when it is one of them; ids not loaded are skipped.
    void patchProxiesInCache(const QList<qint64> &ids, const std::function<ProxyModel(const ProxyModel &)> &change);
    QCoro::Task<void> refreshProxiesInCache(QList<qint64> ids);
    void replaceLocalProxy(const LocalProxyModel &proxy);
    // Stores the own-proxy choice without waiting; a failure is reported as an
    // uncaught error.
    void storeLocalChoice(std::optional<std::optional<qint64>> localId, std::optional<SelectedProxySource> source);

    std::shared_ptr<AppUseCases> m_useCases;
    std::shared_ptr<ProxyRenewalHook> m_renewalHook;
    PaginatedFetchMixin m_pager;
    quint64 m_publicIpGeneration = 0;
    quint64 m_generation = 0;
    // Pages of the bought proxies' list asked and not answered yet.
    int m_remotePagesOnTheirWay = 0;

    ListModel<ProxyModel> m_remoteProxies;
    ListModel<MtProxyModel> m_mtProxies;
    ListModel<LocalProxyModel> m_localProxies;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProxyService, bool, m_isInitialising, false,
                                         &ProxyService::isInitialisingChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isInitialising);
    Q_OBJECT_BINDABLE_PROPERTY(ProxyService, QString, m_publicIp, &ProxyService::publicIpChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_publicIp);
    Q_OBJECT_BINDABLE_PROPERTY(ProxyService, QString, m_publicCountryCode, &ProxyService::publicCountryCodeChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_publicCountryCode);
    Q_OBJECT_BINDABLE_PROPERTY(ProxyService, ProxyModel, m_selectedProxy, &ProxyService::selectedProxyChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_selectedProxy);
    Q_OBJECT_BINDABLE_PROPERTY(ProxyService, TrafficById, m_todaysTraffic, &ProxyService::todaysTrafficChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_todaysTraffic);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProxyService, bool, m_hasMoreRemoteProxies, true,
                                         &ProxyService::hasMoreRemoteProxiesChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_hasMoreRemoteProxies);
    Q_OBJECT_BINDABLE_PROPERTY(ProxyService, OptionalLocalProxy, m_selectedLocalProxy,
                               &ProxyService::selectedLocalProxyChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_selectedLocalProxy);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProxyService, SelectedProxySource, m_selectedSource,
                                         SelectedProxySource::remote, &ProxyService::selectedSourceChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_selectedSource);
    Q_OBJECT_BINDABLE_PROPERTY(ProxyService, QStringList, m_proxyIps, &ProxyService::proxyIpsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_proxyIps);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProxyService, bool, m_hasMoreProxyIps, true,
                                         &ProxyService::hasMoreProxyIpsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_hasMoreProxyIps);
    Q_OBJECT_BINDABLE_PROPERTY(ProxyService, ProxyIds, m_proxyIds, &ProxyService::proxyIdsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_proxyIds);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ProxyService, bool, m_hasMoreProxyIds, true,
                                         &ProxyService::hasMoreProxyIdsChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_hasMoreProxyIds);
};
