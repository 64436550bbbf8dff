/*
 * Carries out the service's work on the user's own proxies, the protocol of bought proxies,
 * renewal, access IPs, tags, notes and the proxy checks. Each operation awaits its use case first
 * and only then changes the lists or the chosen values, checking through a QPointer after every
 * await that the service still exists. A successful change to a bought proxy is copied into the
 * cached list and into the chosen copy by patchProxiesInCache; renewal instead reloads the renewed
 * proxies from the backend. Changes to the own-proxy choice are written back to storage in the
 * background by storeLocalChoice.
 */
#include <algorithm>

#include "shared/enums/type_proxy_enum.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/vpn/ip_literal.h"

// Own proxies, protocols, and changes of single bought proxies.

namespace {

// Turns a request that yields an optional bool into a plain bool: a missing answer counts as
// failure, so the callers below only need to check one value.
template <typename Call>
QCoro::Task<bool> succeeded(Call call, bool showSnackBarError = true) {
    auto handling = NetworkRequestHandler::handle(std::move(call), {}, showSnackBarError);
    const std::optional<bool> answer = co_await std::move(handling);
    co_return answer.value_or(false);
}

// Builds the JSON array of ids that the put endpoints take, keeping the order of the given items.
template <typename Item>
nlohmann::ordered_json idsOf(const QList<Item> &items) {
    auto ids = nlohmann::ordered_json::array();
    for (const Item &item : items) ids.push_back(item.id);
    return ids;
}

// Removes every item with the given id, not only the first, and returns the shortened copy.
template <typename Item>
QList<Item> without(QList<Item> items, qint64 id) {
    items.removeIf([id](const Item &item) { return item.id == id; });
    return items;
}

}  // namespace

// ---- own proxies

QCoro::Task<void> ProxyService::fetchLocalProxies(quint64) {
    const Self self(this);
    auto reading = m_useCases->fetchLocalProxiesUseCase->execute();
    const QList<LocalProxyModel> proxies = co_await std::move(reading);
    if (!self) co_return;
    auto readingId = m_useCases->fetchSelectedLocalProxyIdUseCase->execute();
    const std::optional<qint64> storedId = co_await std::move(readingId);
    if (!self) co_return;
    auto readingSource = m_useCases->fetchSelectedProxySourceUseCase->execute();
    const std::optional<SelectedProxySource> storedSource = co_await std::move(readingSource);
    if (!self) co_return;

    // The choice is the stored id when that proxy still exists, otherwise the first proxy,
    // otherwise none. For example, stored id 7 with proxies 3 and 5 gives 3.
    OptionalLocalProxy chosen;
    if (storedId) {
        const auto it = std::find_if(proxies.begin(), proxies.end(),
                                     [&](const LocalProxyModel &p) { return p.localId == *storedId; });
        if (it != proxies.end()) chosen = *it;
    }
    if (!chosen && !proxies.isEmpty()) chosen = proxies.first();
    // A stored source of local without any own proxy to point at falls back to remote, so the
    // source never names an empty choice.
    SelectedProxySource source = storedSource.value_or(SelectedProxySource::remote);
    if (source == SelectedProxySource::local && !chosen) source = SelectedProxySource::remote;
    {
        PropertyUpdateGroup group;
        m_localProxies.setItems(proxies);
        m_selectedLocalProxy = chosen;
        m_selectedSource = source;
    }
    const std::optional<qint64> chosenId = chosen ? std::optional<qint64>(chosen->localId) : std::nullopt;
    // Only values that differ from storage are written. In the example above, id 3 is saved
    // because it differs from 7. A source that was never stored is saved as remote, because an
    // empty optional never equals a value.
    storeLocalChoice(chosenId != storedId ? std::optional(chosenId) : std::nullopt,
                     storedSource != source ? std::optional(source) : std::nullopt);
}

// The outer optional says whether to save the id at all; an engaged but empty inner optional saves
// "no own proxy chosen". With nothing to save, no background task starts.
void ProxyService::storeLocalChoice(std::optional<std::optional<qint64>> localId,
                                    std::optional<SelectedProxySource> source) {
    if (!localId && !source) return;
    // The use cases and values are passed as parameters rather than captured, because a coroutine
    // frame keeps copies of its parameters, while the captures of this temporary lambda are gone
    // once it returns.
    spawn([](std::shared_ptr<SaveSelectedLocalProxyIdUseCase> saveId,
             std::shared_ptr<SaveSelectedProxySourceUseCase> saveSource, std::optional<std::optional<qint64>> id,
             std::optional<SelectedProxySource> src) -> QCoro::Task<void> {
        if (id) {
            auto saving = saveId->execute(*id);
            co_await std::move(saving);
        }
        if (src) {
            auto saving = saveSource->execute(*src);
            co_await std::move(saving);
        }
    }(m_useCases->saveSelectedLocalProxyIdUseCase.get(), m_useCases->saveSelectedProxySourceUseCase.get(), localId,
                                                     source));
}

// Choosing an own proxy always switches the source to local as well, and both are saved.
void ProxyService::selectLocalProxy(const LocalProxyModel &proxy) {
    {
        PropertyUpdateGroup group;
        m_selectedLocalProxy = proxy;
        m_selectedSource = SelectedProxySource::local;
    }
    storeLocalChoice(std::optional<qint64>(proxy.localId), SelectedProxySource::local);
}

QCoro::Task<LocalProxyModel> ProxyService::createLocalProxy(LocalProxyModel proxy, QString password) {
    const Self self(this);
    auto creating = m_useCases->createLocalProxyUseCase->execute(std::move(proxy), std::move(password));
    const LocalProxyModel created = co_await std::move(creating);
    // The store already holds the new proxy, so it is returned even when the service is gone.
    if (!self) co_return created;
    {
        PropertyUpdateGroup group;
        m_localProxies.append({created});
        // A new proxy becomes the choice only when none was chosen. The source is left as it is,
        // so adding a proxy never switches away from a bought one.
        if (!m_selectedLocalProxy.value()) m_selectedLocalProxy = created;
    }
    const OptionalLocalProxy chosen = m_selectedLocalProxy.value();
    // The id is saved only when the new proxy was just made the choice.
    if (chosen && chosen->localId == created.localId)
        storeLocalChoice(std::optional<qint64>(created.localId), std::nullopt);
    co_return created;
}

QCoro::Task<LocalProxyModel> ProxyService::updateLocalProxy(LocalProxyModel proxy, QString password) {
    const Self self(this);
    auto updating = m_useCases->updateLocalProxyUseCase->execute(std::move(proxy), std::move(password));
    const LocalProxyModel updated = co_await std::move(updating);
    if (self) replaceLocalProxy(updated);
    co_return updated;
}

QCoro::Task<void> ProxyService::updateLocalProxyEgressIdentity(std::optional<QString> countryCode, qint64 localId,
                                                               std::optional<QString> publicIp) {
    const Self self(this);
    // A missing country code or IP is written as an empty string.
    auto updating = m_useCases->updateLocalProxyEgressIdentityUseCase->execute(countryCode.value_or(QString()), localId,
                                                                               publicIp.value_or(QString()));
    const LocalProxyModel updated = co_await std::move(updating);
    if (self) replaceLocalProxy(updated);
}

// The chosen own proxy is a separate copy, so it is refreshed too when it has the same local id as
// the changed row.
void ProxyService::replaceLocalProxy(const LocalProxyModel &proxy) {
    PropertyUpdateGroup group;
    const qsizetype row =
        m_localProxies.indexWhere([&](const LocalProxyModel &p) { return p.localId == proxy.localId; });
    m_localProxies.replace(row, proxy);
    const OptionalLocalProxy chosen = m_selectedLocalProxy.value();
    if (chosen && chosen->localId == proxy.localId) m_selectedLocalProxy = proxy;
}

QCoro::Task<void> ProxyService::deleteLocalProxy(qint64 localId) {
    const Self self(this);
    auto deleting = m_useCases->deleteLocalProxyUseCase->execute(localId);
    co_await std::move(deleting);
    if (!self) co_return;
    const OptionalLocalProxy before = m_selectedLocalProxy.value();
    const bool wasChosen = before && before->localId == localId;
    {
        PropertyUpdateGroup group;
        // Removes every row with this local id, in case it appears more than once.
        for (qsizetype row;
             (row = m_localProxies.indexWhere([&](const LocalProxyModel &p) { return p.localId == localId; })) >= 0;)
            m_localProxies.removeAt(row);
        // When the deleted proxy was chosen, the first remaining one takes its place, or none when
        // the list is now empty.
        if (wasChosen)
            m_selectedLocalProxy =
                m_localProxies.isEmpty() ? OptionalLocalProxy{} : OptionalLocalProxy(m_localProxies.items().first());
        // Without any chosen own proxy, a local source falls back to remote.
        if (!m_selectedLocalProxy.value() && m_selectedSource.value() == SelectedProxySource::local)
            m_selectedSource = SelectedProxySource::remote;
    }
    const OptionalLocalProxy chosen = m_selectedLocalProxy.value();
    const std::optional<qint64> chosenId = chosen ? std::optional<qint64>(chosen->localId) : std::nullopt;
    // The id is saved when the choice moved or when nothing is chosen; the source is saved as
    // remote only when nothing is chosen. For example, deleting the chosen proxy 4 from [4, 9]
    // saves id 9 and leaves the source as it is.
    storeLocalChoice(wasChosen || !chosen ? std::optional(chosenId) : std::nullopt,
                     !chosen ? std::optional(SelectedProxySource::remote) : std::nullopt);
}

QCoro::Task<std::optional<QString>> ProxyService::fetchLocalProxyPassword(std::optional<QString> secretId) {
    // An empty or missing secret id returns nothing without asking the store.
    if (!secretId || secretId->isEmpty()) co_return std::nullopt;
    auto reading = m_useCases->fetchLocalProxyPasswordUseCase->execute(*secretId);
    co_return co_await std::move(reading);
}

// The own proxy's local id stands in as the id, and its single port fills both the HTTP and the
// SOCKS5 port. Only a host that parses as an IPv6 literal is marked version six; IPv4 literals and
// host names are marked four.
ProxyModel ProxyService::mapLocalProxyForConnection(const QString &password, const LocalProxyModel &proxy) {
    ProxyModel copy;
    copy.id = proxy.localId;
    copy.ip = proxy.host;
    copy.ipType = IpType::dedicated;
    copy.ipVersion = ipLiteralKind(proxy.host) == IpLiteralKind::v6 ? IpVersion::six : IpVersion::four;
    copy.portHttp = proxy.port;
    copy.portSocks5 = proxy.port;
    copy.username = proxy.username;
    copy.password = password;
    copy.typeProtocol = proxy.protocol;
    return copy;
}

// ---- protocols

QList<TypeProxyEnum> ProxyService::availableProtocols(const ProxyModel &proxy) {
    QList<TypeProxyEnum> protocols;
    if (proxy.hasHttp()) protocols.append(TypeProxyEnum::http);
    if (proxy.hasSocks5()) protocols.append(TypeProxyEnum::socks);
    if (proxy.shadowsocksEnabled) protocols.append(TypeProxyEnum::shadowsocks);
    if (proxy.vlessEnabled) protocols.append(TypeProxyEnum::vless);
    return protocols;
}

QString ProxyService::protocolWireName(TypeProxyEnum protocol) {
    switch (protocol) {
        case TypeProxyEnum::http:
            return QStringLiteral("http");
        case TypeProxyEnum::socks:
            return QStringLiteral("socks5");
        case TypeProxyEnum::shadowsocks:
            return QStringLiteral("shadowsocks");
        case TypeProxyEnum::vless:
            return QStringLiteral("vless");
        case TypeProxyEnum::none:
            break;
    }
    return QString();
}

// The proxy's own protocol wins when it is offered, then the given default, then the first offered
// one. For example, a proxy set to socks that offers only http, with vless as the default,
// resolves to http. A proxy offering nothing gives none.
TypeProxyEnum ProxyService::resolveProtocol(const ProxyModel &proxy, std::optional<TypeProxyEnum> defaultProtocol) {
    const QList<TypeProxyEnum> offered = availableProtocols(proxy);
    if (proxy.typeProtocol != TypeProxyEnum::none && offered.contains(proxy.typeProtocol)) return proxy.typeProtocol;
    if (defaultProtocol && *defaultProtocol != TypeProxyEnum::none && offered.contains(*defaultProtocol))
        return *defaultProtocol;
    return offered.isEmpty() ? TypeProxyEnum::none : offered.first();
}

// Keeps the protocols that every proxy offers, in the first proxy's order; an empty list gives an
// empty result.
QList<TypeProxyEnum> ProxyService::commonAvailableProtocols(const QList<ProxyModel> &proxies) {
    if (proxies.isEmpty()) return {};
    QList<TypeProxyEnum> common = availableProtocols(proxies.first());
    for (const ProxyModel &proxy : proxies) {
        const QList<TypeProxyEnum> offered = availableProtocols(proxy);
        common.removeIf([&](TypeProxyEnum p) { return !offered.contains(p); });
    }
    return common;
}

QCoro::Task<std::optional<nlohmann::ordered_json>> ProxyService::enableProtocol(qint64 proxyId,
                                                                                TypeProxyEnum protocol) {
    // Passes false in the place where succeeded passes its showSnackBarError flag, and returns the
    // backend's JSON untouched, or none when the request failed.
    auto handling =
        NetworkRequestHandler::handle([useCase = m_useCases->enableProtocolUseCase.get(), proxyId,
                                       name = protocolWireName(protocol)] { return useCase->execute(proxyId, name); },
                                      {}, false);
    co_return co_await std::move(handling);
}

namespace {
// One entry per proxy id, each with the same protocol type.
QList<BodyMap> typeChoices(const QList<qint64> &ids, TypeProxyEnum protocol) {
    QList<BodyMap> choices;
    for (const qint64 id : ids)
        choices.append(BodyMap{{"proxyId", id}, {"type", payload(protocol).type.toStdString()}});
    return choices;
}
}  // namespace

// Unlike selectProtocols, this does not check that the proxy offers the protocol, and its failure
// is reported without the snack bar.
QCoro::Task<bool> ProxyService::setTypeProxy(qint64 proxyId, TypeProxyEnum protocol) {
    const Self self(this);
    auto changing = succeeded([useCase = m_useCases->changeTypeProxyUseCase.get(),
                               choices = typeChoices({proxyId}, protocol)] { return useCase->execute(choices); },
                              false);
    const bool done = co_await std::move(changing);
    if (!self || !done) co_return done;
    patchProxiesInCache({proxyId}, [&](const ProxyModel &p) { return p.copyWith({.typeProtocol = protocol}); });
    co_return true;
}

QCoro::Task<bool> ProxyService::selectProtocol(ProxyModel proxy, TypeProxyEnum protocol) {
    return selectProtocols({std::move(proxy)}, protocol);
}

QCoro::Task<bool> ProxyService::selectProtocols(QList<ProxyModel> proxies, TypeProxyEnum protocol) {
    const Self self(this);
    // An empty list, or any proxy that does not offer the protocol, fails before any request is
    // sent, so nothing is changed partly.
    if (proxies.isEmpty()) co_return false;
    QList<qint64> ids;
    for (const ProxyModel &proxy : proxies) {
        if (!availableProtocols(proxy).contains(protocol)) co_return false;
        ids.append(proxy.id);
    }
    auto changing = succeeded([useCase = m_useCases->changeTypeProxyUseCase.get(),
                               choices = typeChoices(ids, protocol)] { return useCase->execute(choices); });
    const bool done = co_await std::move(changing);
    if (!self || !done) co_return false;
    // The new protocol is copied into the cache only after the backend accepted it.
    patchProxiesInCache(ids, [&](const ProxyModel &p) { return p.copyWith({.typeProtocol = protocol}); });
    co_return true;
}

// ---- changes of bought proxies

void ProxyService::patchProxiesInCache(const QList<qint64> &ids,
                                       const std::function<ProxyModel(const ProxyModel &)> &change) {
    PropertyUpdateGroup group;
    for (const qint64 id : ids) {
        // Only the first cached row with this id is changed. Ids that are not loaded are skipped,
        // which can leave the selected copy as the only proxy changed.
        const qsizetype row = m_remoteProxies.indexWhere([id](const ProxyModel &p) { return p.id == id; });
        if (row >= 0) m_remoteProxies.replace(row, change(m_remoteProxies.items()[row]));
    }
    // The chosen proxy is a copy of its record: the home card shows it.
    const ProxyModel selected = m_selectedProxy.value();
    // An id of 0 is treated as no chosen proxy, so it is never patched.
    if (selected.id != 0 && ids.contains(selected.id)) m_selectedProxy = change(selected);
}

QCoro::Task<void> ProxyService::refreshProxiesInCache(QList<qint64> ids) {
    const Self self(this);
    auto idsJson = nlohmann::ordered_json::array();
    for (const qint64 id : ids) idsJson.push_back(id);
    // The renewed proxies are reloaded with their tags and access IPs.
    auto loading = fetchProxyList(QueryMap{{"ids", idsJson}, {"with_tags", true}, {"with_access_ips", true}}, false);
    const QList<ProxyModel> fresh = co_await std::move(loading);
    if (!self) co_return;
    PropertyUpdateGroup group;
    // The protocol is chosen on this computer, never by the backend: a copy
    // keeps its own (the chosen proxy's may not be stored yet).
    for (const ProxyModel &proxy : fresh)
        patchProxiesInCache({proxy.id}, [&](const ProxyModel &cached) {
            return proxy.copyWith({.typeProtocol = cached.typeProtocol});
        });
}

QCoro::Task<bool> ProxyService::autorenew(QList<qint64> proxyIds, int value) {
    const Self self(this);
    // The hook is copied into a local shared_ptr so that it stays alive across the await even if
    // the service is destroyed.
    const auto hook = m_renewalHook;
    bool done = false;
    if (proxyIds.size() == 1) {
        // The backend spells the key differently for one proxy and for several.
        auto switching = hook->autorenewProxy(BodyMap{{"auto_renewal", value}}, proxyIds.first());
        done = co_await std::move(switching);
    } else {
        auto ids = nlohmann::ordered_json::array();
        for (const qint64 id : proxyIds) ids.push_back(id);
        auto switching =
            hook->autorenewProxies(BodyMap{{"ids", ids}, {"filters", BodyMap::object()}, {"autorenewal", value}});
        done = co_await std::move(switching);
    }
    // The new auto-renewal value is written into every loaded proxy with one of these ids and into
    // the chosen copy.
    if (self && done)
        patchProxiesInCache(proxyIds, [value](const ProxyModel &p) { return p.copyWith({.autoRenewal = value}); });
    co_return done;
}

QCoro::Task<bool> ProxyService::renewProxies(BodyMap body) {
    const Self self(this);
    const auto hook = m_renewalHook;
    auto renewing = hook->renewProxies(body);
    const bool done = co_await std::move(renewing);
    if (!self || !done) co_return done;
    QList<qint64> ids;
    // The proxies to reload are taken from the body's selected_ids array, and only integer entries
    // count. Without that array nothing is reloaded, yet the renewal still reports success.
    if (body.is_object() && body.contains("selected_ids") && body["selected_ids"].is_array())
        for (const auto &id : body["selected_ids"])
            if (id.is_number_integer()) ids.append(id.get<qint64>());
    if (!ids.isEmpty()) {
        auto refreshing = refreshProxiesInCache(ids);
        co_await std::move(refreshing);
    }
    co_return true;
}

QCoro::Task<bool> ProxyService::deleteAccessip(AccessIpModel accessIp, qint64 proxyId) {
    const Self self(this);
    // The proxy and the access IP are sent as query values, not in a body.
    const QueryMap ids{{"proxy_id", proxyId}, {"accessip_id", accessIp.id}};
    auto deleting =
        succeeded([useCase = m_useCases->deleteProxyAccessipUseCase.get(), ids] { return useCase->execute(ids); });
    const bool done = co_await std::move(deleting);
    if (self && done)
        patchProxiesInCache({proxyId}, [&](const ProxyModel &p) {
            return p.copyWith({.accessIps = without(p.accessIps, accessIp.id)});
        });
    co_return done;
}

QCoro::Task<bool> ProxyService::putAccessips(QList<AccessIpModel> accessIps, qint64 proxyId) {
    const Self self(this);
    // Only the ids are sent. The cache then stores the full models that were passed in, replacing
    // the proxy's whole access-IP list.
    const BodyMap body{{"ids", idsOf(accessIps)}};
    auto putting = succeeded([useCase = m_useCases->putProxyAccessipUseCase.get(), body, proxyId] {
        return useCase->execute(body, proxyId);
    });
    const bool done = co_await std::move(putting);
    if (self && done)
        patchProxiesInCache({proxyId}, [&](const ProxyModel &p) { return p.copyWith({.accessIps = accessIps}); });
    co_return done;
}

QCoro::Task<bool> ProxyService::deleteTag(TagsModel tag, qint64 proxyId) {
    const Self self(this);
    const QueryMap ids{{"proxy_id", proxyId}, {"tag_id", tag.id}};
    auto deleting =
        succeeded([useCase = m_useCases->deleteProxyTagsUseCase.get(), ids] { return useCase->execute(ids); });
    const bool done = co_await std::move(deleting);
    if (self && done)
        patchProxiesInCache({proxyId},
                            [&](const ProxyModel &p) { return p.copyWith({.tags = without(p.tags, tag.id)}); });
    co_return done;
}

QCoro::Task<bool> ProxyService::putTags(QList<TagsModel> tags, qint64 proxyId) {
    const Self self(this);
    // As with access IPs, the body sends only ids, and the given tag models become the proxy's
    // whole cached tag list.
    const BodyMap body{{"ids", idsOf(tags)}};
    auto putting = succeeded(
        [useCase = m_useCases->putProxyTagsUseCase.get(), body, proxyId] { return useCase->execute(body, proxyId); });
    const bool done = co_await std::move(putting);
    if (self && done) patchProxiesInCache({proxyId}, [&](const ProxyModel &p) { return p.copyWith({.tags = tags}); });
    co_return done;
}

QCoro::Task<bool> ProxyService::changeNotes(QString notes, qint64 proxyId) {
    const Self self(this);
    // The notes go to the backend as "content" and are cached in the proxy's comment field.
    const BodyMap body{{"content", notes.toStdString()}};
    auto changing = succeeded(
        [useCase = m_useCases->changeNotesUseCase.get(), body, proxyId] { return useCase->execute(body, proxyId); });
    const bool done = co_await std::move(changing);
    if (self && done)
        patchProxiesInCache({proxyId}, [&](const ProxyModel &p) { return p.copyWith({.comment = notes}); });
    co_return done;
}

// ---- checks

QCoro::Task<QList<ProxyCheckResultModel>> ProxyService::checkProxy(QList<CheckProxyModel> proxies) {
    // The proxies are captured by value so the request owns them. A failed check gives an empty
    // list, which cannot be told apart from a check that returned no rows.
    auto checking = NetworkRequestHandler::handle(
        [useCase = m_useCases->checkProxyUseCase.get(), proxies] { return useCase->execute(proxies); });
    const auto results = co_await std::move(checking);
    co_return results.value_or(QList<ProxyCheckResultModel>{});
}

QCoro::Task<QList<CheckResultSpeedModel>> ProxyService::checkSpeed(QList<ProxyModel> proxies, TypeProxyEnum protocol) {
    // The protocol chosen for the measurement is sent with the proxies. As with checkProxy, a
    // failure gives an empty list.
    auto measuring = NetworkRequestHandler::handle([useCase = m_useCases->checkSpeedUseCase.get(), proxies, protocol] {
        return useCase->execute(proxies, protocol);
    });
    const auto results = co_await std::move(measuring);
    co_return results.value_or(QList<CheckResultSpeedModel>{});
}
