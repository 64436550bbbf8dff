/*
 * Holds the proxy lists, the selection, today's traffic, paged proxy ids and IPs, and the public
 * IP, and loads them through the injected use cases. Every remote load carries a generation
 * number. init and clearRemoteData increase m_generation, and each coroutine checks after every
 * await that the service still exists and its generation is current, dropping its result
 * otherwise. Public IP lookups use their own counter, so a newer lookup or a clear supersedes
 * older ones. Updates that touch several fields run inside a PropertyUpdateGroup scope.
 */
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"

#include <QScopeGuard>
#include <algorithm>
#include <chrono>

#include "shared/enum_traits.h"
#include "shared/pause.h"
#include "shared/spawn.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

// Lists, selection and the exit IP. Every coroutine holds a QPointer to the
// service and ends at its next resumption when the service is gone.

namespace {

// Wraps a string as a QVariant, so every role lambda returns the same type.
QVariant text(const QString &value) { return value; }

// What a row of each list shows. No password or MTProto secret.
QList<ListModel<ProxyModel>::Role> remoteRoles() {
    // Enumerations are shown by name through enumName, not by index.
    return {
        {"proxyId", [](const ProxyModel &p) { return QVariant(p.id); }},
        {"ip", [](const ProxyModel &p) { return text(p.ip); }},
        {"internalIp", [](const ProxyModel &p) { return text(p.internalIp); }},
        {"countryId", [](const ProxyModel &p) { return text(p.countryId); }},
        {"city", [](const ProxyModel &p) { return text(p.city); }},
        {"ipType", [](const ProxyModel &p) { return text(enumName(p.ipType)); }},
        {"ipVersion", [](const ProxyModel &p) { return text(enumName(p.ipVersion)); }},
        {"portHttp", [](const ProxyModel &p) { return QVariant(p.portHttp); }},
        {"portSocks5", [](const ProxyModel &p) { return QVariant(p.portSocks5); }},
        {"username", [](const ProxyModel &p) { return text(p.username); }},
        {"orderId", [](const ProxyModel &p) { return QVariant(p.orderId); }},
        {"autoRenewal", [](const ProxyModel &p) { return QVariant(p.autoRenewal); }},
        {"dateStart", [](const ProxyModel &p) { return text(p.dateStart); }},
        {"dateEnd", [](const ProxyModel &p) { return text(p.dateEnd); }},
        {"suspendedTill", [](const ProxyModel &p) { return text(p.suspendedTill); }},
        {"typeProtocol", [](const ProxyModel &p) { return text(enumName(p.typeProtocol)); }},
        {"comment", [](const ProxyModel &p) { return text(p.comment); }},
    };
}

QList<ListModel<MtProxyModel>::Role> mtProxyRoles() {
    return {
        {"proxyId", [](const MtProxyModel &p) { return QVariant(p.id); }},
        {"ip", [](const MtProxyModel &p) { return text(p.ip); }},
        {"port", [](const MtProxyModel &p) { return QVariant(p.port); }},
        {"countryId", [](const MtProxyModel &p) { return text(p.countryId); }},
        {"orderId", [](const MtProxyModel &p) { return QVariant(p.orderId); }},
        {"autoRenewal", [](const MtProxyModel &p) { return QVariant(p.autoRenewal); }},
        {"startDate", [](const MtProxyModel &p) { return text(p.startDate); }},
        {"endDate", [](const MtProxyModel &p) { return text(p.endDate); }},
        {"suspendedTill", [](const MtProxyModel &p) { return text(p.suspendedTill); }},
        {"comment", [](const MtProxyModel &p) { return text(p.comment); }},
    };
}

QList<ListModel<LocalProxyModel>::Role> localProxyRoles() {
    return {
        {"localId", [](const LocalProxyModel &p) { return QVariant(p.localId); }},
        {"name", [](const LocalProxyModel &p) { return text(p.name); }},
        {"host", [](const LocalProxyModel &p) { return text(p.host); }},
        {"port", [](const LocalProxyModel &p) { return QVariant(p.port); }},
        {"protocol", [](const LocalProxyModel &p) { return text(enumName(p.protocol)); }},
        {"authenticationMethod", [](const LocalProxyModel &p) { return text(enumName(p.authenticationMethod)); }},
        {"username", [](const LocalProxyModel &p) { return text(p.username); }},
        {"publicIp", [](const LocalProxyModel &p) { return text(p.publicIp); }},
        {"countryCode", [](const LocalProxyModel &p) { return text(p.countryCode); }},
        {"trafficKey", [](const LocalProxyModel &p) { return text(p.trafficKey()); }},
        {"createdAt", [](const LocalProxyModel &p) { return text(p.createdAt); }},
        {"updatedAt", [](const LocalProxyModel &p) { return text(p.updatedAt); }},
    };
}

}  // namespace

// Each list model is built with its own role table.
ProxyService::ProxyService(std::shared_ptr<AppUseCases> useCases, std::shared_ptr<ProxyRenewalHook> renewalHook,
                           QObject *parent)
    : QObject(parent),
      m_useCases(std::move(useCases)),
      m_renewalHook(std::move(renewalHook)),
      m_remoteProxies(remoteRoles()),
      m_mtProxies(mtProxyRoles()),
      m_localProxies(localProxyRoles()) {}

ProxyService::~ProxyService() = default;

QList<ListModel<ProxyModel>::Role> ProxyService::remoteProxyRoles() { return remoteRoles(); }

// Every field returns to its starting value, with the "has more" flags true so the next page is
// fetched. The generation is not increased here. init does that first.
void ProxyService::clearData() {
    PropertyUpdateGroup group;
    m_remoteProxies.clear();
    m_mtProxies.clear();
    m_todaysTraffic = TrafficById{};
    m_proxyIps = QStringList{};
    m_proxyIds = ProxyIds{};
    m_localProxies.clear();
    m_selectedProxy = ProxyModel{};
    m_selectedLocalProxy = OptionalLocalProxy{};
    m_selectedSource = SelectedProxySource::remote;
    m_publicIp = QString();
    m_publicCountryCode = QString();
    m_isInitialising = false;
    m_hasMoreRemoteProxies = true;
    m_hasMoreProxyIps = true;
    m_hasMoreProxyIds = true;
}

QCoro::Task<void> ProxyService::init(bool guestOnly) {
    const Self self(this);
    // Both counters rise before clearing, so any load or lookup in flight sees itself as stale.
    const quint64 generation = ++m_generation;
    ++m_publicIpGeneration;
    {
        PropertyUpdateGroup group;
        clearData();
        m_isInitialising = true;
    }
    // After each step: a newer load (or a clear) owns the state and the flag now.
    const auto current = [&] { return self && m_generation == generation; };
    try {
        auto loadingLocal = fetchLocalProxies(generation);
        co_await std::move(loadingLocal);
        if (!current()) co_return;
        // A guest waits for the IP lookup, with up to 3 attempts. Otherwise the lookup is spawned
        // and runs alongside the remote loads.
        if (guestOnly) {
            auto lookingUp = loadPublicIpInfo(3);
            co_await std::move(lookingUp);
        } else {
            spawn(loadPublicIpInfo(3));
            // reset is true: the first page, from offset 0, replaces the remote list.
            auto loadingPage = fetchProxyPage(QueryMap{{"status", "active"}}, generation, true);
            co_await std::move(loadingPage);
            if (!current()) co_return;
            auto loadingMt = fetchMtProxies(generation);
            co_await std::move(loadingMt);
            if (!current()) co_return;
            auto loadingCurrent = fetchCurrentProxy(generation);
            co_await std::move(loadingCurrent);
            if (!current()) co_return;
            auto loadingIps = fetchProxyIps(generation);
            co_await std::move(loadingIps);
            if (!current()) co_return;
            auto loadingIds = fetchProxyIds(generation);
            co_await std::move(loadingIds);
        }
    } catch (...) {
        // The flag is cleared only if this init still owns the state. The exception is then passed
        // on.
        if (current()) m_isInitialising = false;
        throw;
    }
    if (current()) m_isInitialising = false;
}

// Only remote data is cleared. Local proxies, the local selection and the selected source stay as
// they are. Raising both generations makes in-flight remote loads and lookups drop their results.
void ProxyService::clearRemoteData() {
    ++m_generation;
    ++m_publicIpGeneration;
    PropertyUpdateGroup group;
    m_remoteProxies.clear();
    m_mtProxies.clear();
    m_todaysTraffic = TrafficById{};
    m_proxyIps = QStringList{};
    m_proxyIds = ProxyIds{};
    m_selectedProxy = ProxyModel{};
    m_publicIp = QString();
    m_publicCountryCode = QString();
    m_isInitialising = false;
    m_hasMoreRemoteProxies = true;
    m_hasMoreProxyIps = true;
    m_hasMoreProxyIds = true;
}

QueryMap ProxyService::listParams(QueryMap query, qint64 offset) {
    // A query that is not an object is replaced with an empty object so that keys can be set on
    // it.
    if (!query.is_object()) query = QueryMap::object();
    query["offset"] = offset;
    query["limit"] = kProxyPageLimit;
    query["with_tags"] = true;
    query["with_access_ips"] = true;
    return query;
}

QCoro::Task<QList<ProxyModel>> ProxyService::fetchProxyList(QueryMap query, bool forProxyList, Generation generation,
                                                            bool isClearProxy) {
    const Self self(this);
    // Staleness is checked before clearing, so a stale call never empties the list.
    if (isStale(generation)) co_return QList<ProxyModel>{};
    if (isClearProxy) m_remoteProxies.clear();
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->fetchProxyUseCase.get(), query] { return useCase->execute(query); });
    const auto page = co_await std::move(handling);
    if (!self || isStale(generation)) co_return QList<ProxyModel>{};
    // A failed request returns empty and leaves both the list and m_hasMoreRemoteProxies
    // unchanged.
    if (!page) co_return QList<ProxyModel>{};
    // With forProxyList false, as in fetchCurrentProxy, the items are only returned and never
    // appended.
    if (forProxyList) {
        PropertyUpdateGroup group;
        m_remoteProxies.append(page->items);
        m_hasMoreRemoteProxies = page->isNext;
    }
    co_return page->items;
}

QCoro::Task<void> ProxyService::fetchProxyPage(QueryMap query, Generation generation, bool reset) {
    const Self self(this);
    if (isStale(generation)) co_return;
    // A further page is skipped while another page request runs, so two requests cannot use the
    // same offset. A reset always proceeds.
    if (!reset && m_remotePagesOnTheirWay > 0) co_return;
    const qint64 offset = reset ? 0 : m_remoteProxies.size();
    QList<ProxyModel> items;
    {
        ++m_remotePagesOnTheirWay;
        // The guard lowers the counter when the block ends, also on an exception. It checks `self`
        // because the service may be gone by then.
        const auto answered = qScopeGuard([self] {
            if (self) --self->m_remotePagesOnTheirWay;
        });
        auto loading = fetchProxyList(listParams(std::move(query), offset), true, generation, reset);
        items = co_await std::move(loading);
    }
    if (!self || isStale(generation)) co_return;
    // A reset drops the traffic of proxies from the previous list.
    if (reset) m_todaysTraffic = TrafficById{};
    QList<qint64> ids;
    ids.reserve(items.size());
    // Traffic is fetched only for this page's ids. An empty page makes fetchTodaysTraffic return
    // at once.
    for (const ProxyModel &proxy : items) ids.append(proxy.id);
    auto loadingTraffic = fetchTodaysTraffic(ids, generation);
    co_await std::move(loadingTraffic);
}

QCoro::Task<void> ProxyService::fetchTodaysTraffic(QList<qint64> proxyIds, Generation generation) {
    const Self self(this);
    if (proxyIds.isEmpty() || isStale(generation)) co_return;
    // The backend is asked for at most this many at once; the rest keep
    // what they had.
    const QList<qint64> asked = proxyIds.mid(0, kTodaysTrafficIdLimit);
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->fetchTodaysProxyTrafficUseCase.get(), asked] { return useCase->execute(asked); });
    const auto answer = co_await std::move(handling);
    if (!self || !answer || isStale(generation)) co_return;
    TrafficById traffic = m_todaysTraffic.value();
    // An id that the answer lacks is recorded as 0. The map is copied, filled and assigned whole,
    // so the property changes once.
    for (const qint64 id : asked) traffic.insert(id, answer->value(id, 0));
    m_todaysTraffic = traffic;
}

QCoro::Task<QList<qint64>> ProxyService::fetchProxyIds(Generation generation, bool isClearIds, QString query) {
    const Self self(this);
    if (isStale(generation)) co_return QList<qint64>{};
    if (isClearIds) m_proxyIds = ProxyIds{};
    // The offset is the number of ids already held, so each call fetches the next page.
    auto fetching = m_pager.fetchPage<qint64>(
        m_proxyIds.value().size(), query,
        [useCase = m_useCases->fetchProxyIdsUseCase.get()](QueryMap params) { return useCase->execute(params); }, true);
    const PageResult<qint64> page = co_await std::move(fetching);
    if (!self || isStale(generation)) co_return QList<qint64>{};
    PropertyUpdateGroup group;
    // The page is appended to the ids already held.
    m_proxyIds = m_proxyIds.value() + page.data;
    m_hasMoreProxyIds = page.isNext;
    co_return page.data;
}

QCoro::Task<QStringList> ProxyService::fetchProxyIps(Generation generation, bool isClearIps, QString query) {
    const Self self(this);
    if (isStale(generation)) co_return QStringList{};
    if (isClearIps) m_proxyIps = QStringList{};
    auto fetching = m_pager.fetchPage<QString>(
        m_proxyIps.value().size(), query,
        [useCase = m_useCases->fetchProxyIpsUseCase.get()](QueryMap params) { return useCase->execute(params); }, true);
    const PageResult<QString> page = co_await std::move(fetching);
    if (!self || isStale(generation)) co_return QStringList{};
    PropertyUpdateGroup group;
    m_proxyIps = m_proxyIps.value() + page.data;
    m_hasMoreProxyIps = page.isNext;
    co_return QStringList(page.data);
}

QCoro::Task<qint64> ProxyService::fetchProxyCount(QueryMap query) {
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->fetchProxyCountUseCase.get(), query] { return useCase->execute(query); });
    const auto count = co_await std::move(handling);
    // A failed request gives 0, the same as a real count of zero.
    co_return count.value_or(0);
}

QCoro::Task<void> ProxyService::fetchMtProxies(Generation generation) {
    const Self self(this);
    if (isStale(generation)) co_return;
    const QueryMap query{{"limit", kMtProxyLimit}, {"offset", 0}, {"with_tags", true}};
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->fetchMtProxiesUseCase.get(), query] { return useCase->execute(query); }, {}, false);
    const auto page = co_await std::move(handling);
    if (!self || !page || isStale(generation)) co_return;
    // The list is replaced, not appended, and holds at most kMtProxyLimit entries.
    m_mtProxies.setItems(page->items);
}

QCoro::Task<void> ProxyService::fetchCurrentProxy(quint64 generation) {
    const Self self(this);
    if (m_generation != generation) co_return;
    auto reading = NetworkRequestHandler::handle(
        [useCase = m_useCases->getIdSelectedProxyUseCase.get()] { return useCase->execute(); });
    const auto storedId = co_await std::move(reading);
    if (!self || m_generation != generation) co_return;
    // The answer must have succeeded and hold a stored id, and that id must not be 0.
    if (storedId && *storedId) {
        auto loading = fetchProxyList(QueryMap{{"id", **storedId}, {"status", "active"}}, false, generation);
        const QList<ProxyModel> found = co_await std::move(loading);
        if (!self || m_generation != generation) co_return;
        // The stored proxy is adopted only if the search found it among active proxies with a
        // non-zero id.
        if (!found.isEmpty() && found.first().id != 0) {
            m_selectedProxy = found.first();
            co_return;
        }
    }
    // Not stored: the next load decides again.
    m_selectedProxy = m_remoteProxies.isEmpty() ? ProxyModel{} : m_remoteProxies.items().first();
}

void ProxyService::setSelectedProxy(const ProxyModel &proxy) {
    m_selectedProxy = proxy;
    // The selection changes at once, and the id is stored in the background. The coroutine holds
    // the use case and the id by value and never touches the service, so a failed store does not
    // undo the selection.
    spawn([](std::shared_ptr<PutIdSelectedProxyUseCase> useCase, qint64 id) -> QCoro::Task<void> {
        auto storing = NetworkRequestHandler::handle([useCase, id] { return useCase->execute(id); });
        co_await std::move(storing);
    }(m_useCases->putIdSelectedProxyUseCase.get(), proxy.id));
}

void ProxyService::selectSource() {
    m_selectedSource = SelectedProxySource::remote;
    // Switches back to the remote list and records that there is no local choice.
    storeLocalChoice(std::nullopt, SelectedProxySource::remote);
}

QCoro::Task<std::optional<PublicIpInfoModel>> ProxyService::loadPublicIpInfo(int attempts) {
    const Self self(this);
    // Each lookup takes a new number. An older lookup still running returns nullopt at its next
    // check.
    const quint64 lookup = ++m_publicIpGeneration;
    const auto useCase = m_useCases->fetchPublicIpInfoUseCase.get();
    // A count below 1 is raised to 1, so at least one attempt is made.
    attempts = std::max(attempts, 1);
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        std::optional<PublicIpInfoModel> info;
        try {
            auto asking = useCase->execute();
            const Result<PublicIpInfoModel> answer = co_await std::move(asking);
            if (answer.isSuccess()) info = answer.value();
        } catch (...) {
            // Counts as a failed attempt like a failure value.
        }
        // Checked after every answer, so a superseded lookup never writes the IP.
        if (!self || m_publicIpGeneration != lookup) co_return std::nullopt;
        if (info) {
            PropertyUpdateGroup group;
            m_publicIp = info->ip;
            m_publicCountryCode = info->countryCode;
            co_return info;
        }
        if (attempt < attempts) {
            // The pause comes only between attempts. Example: 3 attempts give at most 2 pauses,
            // each scaled by TimeScale.
            auto pausing = pauseUnlessGone(this, TimeScale::scaled(std::chrono::milliseconds(kPublicIpAttemptPauseMs)));
            co_await std::move(pausing);
            if (!self || m_publicIpGeneration != lookup) co_return std::nullopt;
        }
    }
    // Every attempt failed, so the previous IP and country are cleared rather than left in place.
    PropertyUpdateGroup group;
    m_publicIp = QString();
    m_publicCountryCode = QString();
    co_return std::nullopt;
}

void ProxyService::clearPublicIpInfo() {
    // Raising the counter stops a lookup in flight from writing its answer back after this clear.
    ++m_publicIpGeneration;
    PropertyUpdateGroup group;
    m_publicIp = QString();
    m_publicCountryCode = QString();
}
