/*
 * Serves ProxyDataSource from three places: REST calls through ProxyApiService, protocol choices
 * stored in AppDatabase, and the selected proxy id in AppPreferences. Backend answers are decoded
 * and paginated inside resultOf, so a JsonTypeError thrown while decoding becomes a failed Result.
 * Proxy pages are also merged with the stored protocol choices. The public IP answer is checked
 * before it is mapped.
 */
#include "data/remote/proxy/proxy_remote_data_source.h"

#include <QHash>
#include <QHostAddress>
#include <QRegularExpression>
#include <charconv>

#include "data/network/mappers/json_readers.h"
#include "data/network/mappers/pagination_page.h"
#include "data/network/result_of.h"
#include "data/remote/proxy/mt_proxy_data_mapper.h"
#include "data/remote/proxy/proxy_data_mapper.h"
#include "data/remote/proxy/public_ip_info_data_mapper.h"
#include "data/storage/database/app_database.h"
#include "data/storage/preference/app_preferences.h"

using json = nlohmann::ordered_json;

namespace {

// The protocol whose text equals the stored one, tried in the enumeration's
// order (http, socks, shadowsocks, vless, none); http when none matches.
TypeProxyEnum storedProtocol(const QString &text) {
    // QString equality is exact and case-sensitive, so a stored text that differs from a payload
    // type only in case still falls back to http.
    return enumWhere<TypeProxyEnum>([&](TypeProxyEnum value) { return payload(value).type == text; })
        .value_or(TypeProxyEnum::http);
}

// Each stored choice applies to the first proxy of the page with its id.
void applyStoredProtocols(QList<ProxyModel> &proxies, const QList<ProxyLocalState> &choices) {
    // Maps each id to its first index; with ids [5, 8, 5] this gives {5: 0, 8: 1}, so a choice for
    // 5 changes index 0 only.
    QHash<qint64, qsizetype> firstIndex;
    firstIndex.reserve(proxies.size());
    for (qsizetype i = 0; i < proxies.size(); ++i) {
        if (!firstIndex.contains(proxies[i].id)) firstIndex.insert(proxies[i].id, i);
    }
    // Choices for ids not on this page are skipped; when two choices share an id, the later one
    // overwrites the earlier.
    for (const ProxyLocalState &choice : choices) {
        const auto it = firstIndex.constFind(choice.proxyId);
        if (it == firstIndex.constEnd()) continue;
        ProxyModel &proxy = proxies[*it];
        // Only typeProtocol is given to copyWith; every other field keeps its value.
        proxy = proxy.copyWith({.typeProtocol = storedProtocol(choice.type)});
    }
}

// The shared pointers and the query are parameters, so they live in the coroutine frame across
// both awaits. The database is read only after the request succeeds; a failed request throws at
// the first await and never touches it.
QCoro::Task<PaginationResponseModel<ProxyModel>> proxyPage(std::shared_ptr<ProxyApiService> service,
                                                           std::shared_ptr<AppDatabase> database, QueryMap query) {
    // The query is copied here because paginationPage needs it again below.
    auto request = service->requestFetchProxy(query);
    const QList<ProxyData> records = co_await std::move(request);
    auto page = paginationPage(records, &ProxyDataMapper::toModel, query, ProxyRemoteDataSource::proxiesDefaultLimit);
    auto read = database->getAllProxyTypes();
    const QList<ProxyLocalState> choices = co_await std::move(read);
    applyStoredProtocols(page.items, choices);
    co_return page;
}

// An object body such as {"ids": []} throws "body: expected a list"; the elements are copied into
// a QList for paginationPage.
QList<json> elementsOf(const json &body) {
    if (!body.is_array()) throw JsonTypeError("body: expected a list, got " + JsonReaders::typeName(body));
    return QList<json>(body.begin(), body.end());
}

// Each element must be a JSON integer, or requireInteger throws with the label "list element".
qint64 integerOf(const json &value) { return JsonReaders::requireInteger(value, "list element"); }

// A number in the address list, such as 5, throws rather than being converted to text.
QString textOf(const json &value) {
    if (!value.is_string()) throw JsonTypeError("list element: expected text, got " + JsonReaders::typeName(value));
    return QString::fromStdString(value.get<std::string>());
}

// A decimal proxy id; a key with anything else, or beyond 64 bits, throws.
qint64 proxyIdOf(const std::string &key) {
    // "42" gives 42 and "-3" gives -3, since from_chars takes a leading minus for a signed type.
    // "", "+3", "42a" and "9223372036854775808" all throw: empty, unparsed, trailing text and out
    // of range.
    qint64 id = 0;
    const char *end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(key.data(), end, id, 10);
    if (key.empty() || error != std::errc() || stop != end)
        throw JsonTypeError("\"" + key + "\": expected a decimal proxy id");
    return id;
}

// {"12": 340, "7": 0} gives {7: 0, 12: 340}, ordered by id; a text value such as "340" throws.
QMap<qint64, qint64> trafficOf(const json &body) {
    QMap<qint64, qint64> traffic;
    for (const auto &[key, value] : JsonReaders::requireObject(body, "body").items()) {
        if (!value.is_number())
            throw JsonTypeError("\"" + key + "\": expected a number, got " + JsonReaders::typeName(value));
        // Keys such as "7" and "007" both give id 7; insert replaces, so the one later in the body
        // wins.
        traffic.insert(proxyIdOf(key), *JsonReaders::readInt(body, key));
    }
    return traffic;
}

// Each entry's write is finished before the next entry is read; the first
// bad entry or failed write ends the call, the entries before it stay stored.
QCoro::Task<bool> storeProtocols(std::shared_ptr<AppDatabase> database, QList<BodyMap> choices) {
    for (const BodyMap &entry : choices) {
        const json *proxyId = JsonReaders::member(entry, "proxyId");
        // A missing "proxyId" is passed on as null, so it fails the same way an explicit null
        // does.
        const qint64 id = JsonReaders::requireInteger(proxyId ? *proxyId : json(nullptr), "\"proxyId\"");
        const std::optional<QString> type = JsonReaders::readText(entry, "type");
        // Throws when readText yields nothing for "type".
        if (!type) throw JsonTypeError("\"type\": expected text");
        auto save = database->saveProxyType(id, *type);
        co_await std::move(save);
    }
    // Any failure arrives as a throw, so reaching here always means every entry was saved.
    co_return true;
}

// An IPv6 address, or an IPv4 address written as four decimal parts (the
// shorthand forms such as "203.0.113" that inet_aton accepts are no exit address).
bool isAddress(const QString &text) {
    // The pattern checks only the shape; the range of each part is left to setAddress.
    static const QRegularExpression dottedQuad(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,3}){3}$"));
    QHostAddress address;
    if (!address.setAddress(text)) return false;
    // An IPv6 address passes without the pattern.
    return address.protocol() == QAbstractSocket::IPv6Protocol || dottedQuad.match(text).hasMatch();
}

bool isCountryCode(const QString &text) {
    // Exactly two ASCII letters in either case: "us" passes, while "USA" and "U1" fail.
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Za-z]{2}$"));
    return twoLetters.match(text).hasMatch();
}

// Any body, null included, counts as success, so only a failed request gives a failed Result.
constexpr auto accepted = [](const json &) { return true; };

}  // namespace

ProxyRemoteDataSource::ProxyRemoteDataSource(std::shared_ptr<ProxyApiService> service,
                                             std::shared_ptr<AppPreferences> preferences,
                                             std::shared_ptr<AppDatabase> database)
    : m_service(std::move(service)), m_preferences(std::move(preferences)), m_database(std::move(database)) {}

// Without a mapper, proxyPage's value becomes the success value as it is.
QCoro::Task<Result<PaginationResponseModel<ProxyModel>>> ProxyRemoteDataSource::fetchProxy(QueryMap query) {
    return resultOf(proxyPage(m_service, m_database, std::move(query)));
}

// The null that comes from a missing "count", or a text such as "5", makes requireInteger throw,
// so the Result is a failure.
QCoro::Task<Result<qint64>> ProxyRemoteDataSource::fetchProxyCount(QueryMap query) {
    return resultOf(m_service->requestFetchProxyCount(std::move(query)),
                    [](const json &count) { return JsonReaders::requireInteger(count, "\"count\""); });
}

QCoro::Task<Result<PaginationResponseModel<qint64>>> ProxyRemoteDataSource::fetchProxyIds(QueryMap query) {
    // Copied for the request because the lambda takes the original for the page's limit.
    auto request = m_service->requestFetchProxyIds(query);
    return resultOf(std::move(request), [query = std::move(query)](const json &body) {
        return paginationPage(elementsOf(body), integerOf, query, idsDefaultLimit);
    });
}

QCoro::Task<Result<PaginationResponseModel<QString>>> ProxyRemoteDataSource::fetchProxyIps(QueryMap query) {
    auto request = m_service->requestFetchProxyIps(query);
    return resultOf(std::move(request), [query = std::move(query)](const json &body) {
        return paginationPage(elementsOf(body), textOf, query, ipsDefaultLimit);
    });
}

QCoro::Task<Result<PaginationResponseModel<MtProxyModel>>> ProxyRemoteDataSource::fetchMtProxies(QueryMap query) {
    auto request = m_service->requestFetchMtProxies(query);
    return resultOf(std::move(request), [query = std::move(query)](const QList<MtProxyData> &records) {
        return paginationPage(records, &MtProxyDataMapper::toModel, query, mtProxiesDefaultLimit);
    });
}

QCoro::Task<Result<QMap<qint64, qint64>>> ProxyRemoteDataSource::fetchTodaysTraffic(QList<qint64> proxyIds) {
    // A malformed traffic body becomes a failed Result through trafficOf's throws.
    return resultOf(m_service->requestFetchTodaysTraffic(std::move(proxyIds)), trafficOf, RootCause::kept);
}

QCoro::Task<Result<json>> ProxyRemoteDataSource::enableProtocol(qint64 proxyId, QString protocol) {
    return resultOf(m_service->requestEnableProtocol(proxyId, std::move(protocol)));
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::changeTypeProxy(QList<BodyMap> choices) {
    // Entries saved before a bad one stay stored even though the Result is a failure.
    return resultOf(storeProtocols(m_database, std::move(choices)));
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::putIdSelectedProxy(qint64 proxyId) {
    // The local copy of the shared pointer keeps the preferences object alive in the frame across
    // the await.
    const auto preferences = m_preferences;
    auto save = preferences->saveIdSelectedProxy(proxyId);
    const bool saved = co_await std::move(save);
    // A false from the save still comes back as a success holding false.
    co_return Result<bool>::success(saved);
}

QCoro::Task<Result<std::optional<qint64>>> ProxyRemoteDataSource::getIdSelectedProxy() {
    const auto preferences = m_preferences;
    auto read = preferences->getIdSelectedProxy();
    // An empty optional is passed through as a success, not as a failure.
    const std::optional<qint64> id = co_await std::move(read);
    co_return Result<std::optional<qint64>>::success(id);
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::putProxyAccessIp(BodyMap body, qint64 proxyId) {
    return resultOf(m_service->putAccessIp(std::move(body), proxyId), accepted);
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::deleteProxyAccessIp(QueryMap ids) {
    return resultOf(m_service->deleteAccessIp(std::move(ids)), accepted);
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::putProxyTags(BodyMap body, qint64 proxyId) {
    return resultOf(m_service->putTags(std::move(body), proxyId), accepted);
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::deleteProxyTags(QueryMap ids) {
    return resultOf(m_service->deleteTag(std::move(ids)), accepted);
}

QCoro::Task<Result<bool>> ProxyRemoteDataSource::changeNotes(BodyMap body, qint64 proxyId) {
    return resultOf(m_service->setNote(std::move(body), proxyId), accepted);
}

QCoro::Task<Result<PublicIpInfoModel>> ProxyRemoteDataSource::fetchPublicIpInfo() {
    // Not the REST client: its failures are this call's own, kept as the root cause.
    auto request = resultOf(ProxyApiService::requestPublicIpInfo(), RootCause::kept);
    const Result<PublicIpInfoData> answer = co_await std::move(request);
    // The IP-information failure is passed on unchanged.
    if (answer.isFailure()) co_return answer.error();
    const PublicIpInfoData &info = answer.value();
    // An empty ip, an address the parser rejects, or a country code such as "USA" gives the
    // unknown failure, and nothing is mapped.
    if (!isAddress(info.ip) || !isCountryCode(info.countryCode)) co_return RemoteExceptions::unknown();
    co_return PublicIpInfoDataMapper::toModel(info);
}
