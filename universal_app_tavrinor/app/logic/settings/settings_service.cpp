/*
 * Loads and edits the signed-in user's settings: the profile, paged lists of access IPs and tags,
 * the proxy protocol and the push flag. init empties everything and refills it in a fixed order.
 * Both lists share fetchList, which pages through m_pager from the current row count and uses a
 * generation counter and a reloading flag, so pages asked for before a clear never land in the new
 * rows. Protocol and push changes show at once and are reverted when the write fails; creates
 * reload their list in the background, while deletes remove rows locally.
 */
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"

#include <QPointer>

#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

namespace {

// Role names exposed to the list views for each access IP row.
QList<ListModel<AccessIpModel>::Role> accessIpRoles() {
    return {{"accessIpId", [](const AccessIpModel &a) { return QVariant(a.id); }},
            {"name", [](const AccessIpModel &a) { return QVariant(a.name); }},
            {"value", [](const AccessIpModel &a) { return QVariant(a.value); }}};
}

// Tag rows expose the id, the text and the colour text taken from the tag colour's payload.
QList<ListModel<TagsModel>::Role> tagRoles() {
    return {{"tagId", [](const TagsModel &t) { return QVariant(t.id); }},
            {"value", [](const TagsModel &t) { return QVariant(t.value); }},
            {"color", [](const TagsModel &t) { return QVariant(payload(t.color).color); }}};
}

// Removes every row whose id is `id`.
template <typename T>
void removeId(ListModel<T> &model, qint64 id) {
    // Indices shift after each removal, so the search restarts from the top until indexWhere finds
    // no row and returns a negative index.
    for (qsizetype row = model.indexWhere([id](const T &item) { return item.id == id; }); row >= 0;
         row = model.indexWhere([id](const T &item) { return item.id == id; }))
        model.removeAt(row);
}

}  // namespace

SettingsService::SettingsService(std::shared_ptr<AppUseCases> useCases, QObject *parent)
    : QObject(parent), m_useCases(std::move(useCases)), m_accessIps(accessIpRoles()), m_tags(tagRoles()) {}

SettingsService::~SettingsService() = default;

// Matches the stored text against each protocol's payload type; unknown or empty text falls back
// to HTTP.
TypeProxyEnum SettingsService::protocolFromText(const QString &stored) {
    for (const TypeProxyEnum type : {TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::shadowsocks,
                                     TypeProxyEnum::vless, TypeProxyEnum::none})
        if (payload(type).type == stored) return type;
    return TypeProxyEnum::http;
}

// The fetches run one after another: user, access IPs, tags, protocol, push flag; a destroyed
// service ends the chain quietly after each of the first four steps.
QCoro::Task<void> SettingsService::init() {
    QPointer<SettingsService> self(this);
    clearData();
    // m_isInitUser marks the load in progress; it is set after clearData, because clearData resets
    // it.
    m_isInitUser = true;
    try {
        auto user = fetchUser();
        co_await std::move(user);
        if (!self) co_return;
        auto accessIps = fetchAccessIp();
        co_await std::move(accessIps);
        if (!self) co_return;
        auto tags = fetchTags();
        co_await std::move(tags);
        if (!self) co_return;
        auto protocol = fetchProtocol();
        co_await std::move(protocol);
        if (!self) co_return;
        auto push = fetchFlagPushNotification();
        co_await std::move(push);
    } catch (...) {
        if (self) m_isInitUser = false;
        throw;
    }
    if (self) m_isInitUser = false;
}

template <typename T>
void SettingsService::clearList(PagedList<T> &list) {
    ++list.generation;  // pages still on their way belong to the old rows
    // A clear also ends any reload; fetchList sets reloading again when the clear is for the list
    // itself.
    list.reloading = false;
    list.model.clear();
}

// All resets sit in one update group; both more-flags go back to true so the lists can page again
// from empty.
void SettingsService::clearData() {
    const PropertyUpdateGroup together;
    m_user = UserModel{};
    clearList(m_accessIps);
    clearList(m_tags);
    m_isMoreAccessip = true;
    m_isMoreTags = true;
    m_isInitUser = false;
}

QCoro::Task<bool> SettingsService::fetchUser() {
    QPointer<SettingsService> self(this);
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->fetchUserUseCase.get()] { return useCase->execute(); }, {}, false);
    const std::optional<UserModel> user = co_await std::move(handling);
    // A failed request leaves m_user as it was.
    if (!user) co_return false;
    if (self) m_user = *user;
    co_return true;
}

// Example: with 20 rows and generation 3, a list fetch asks for the page at offset 20; if a clear
// runs during the await, the generation becomes 4, and the page is returned but not appended.
template <typename T, typename Fetch, typename SetIsMore>
QCoro::Task<QList<T>> SettingsService::fetchList(PagedList<T> &list, Fetch fetch, SetIsMore setIsMore, bool forList,
                                                 bool isClear, QString query) {
    QPointer<SettingsService> self(this);
    // A clear for the list itself sets reloading, so list fetches without a clear return nothing
    // until this first page arrives.
    if (isClear) {
        clearList(list);
        list.reloading = forList;
    } else if (forList && list.reloading) {
        // The list is being reloaded from its first page: a page asked for
        // now would start at an offset the reload is about to fill.
        co_return QList<T>{};
    }
    const quint64 generation = list.generation;
    auto paging = m_pager.fetchPage<T>(list.model.size(), query, std::move(fetch), false, forList);
    PageResult<T> page = co_await std::move(paging);
    // A fetch not for the list only hands the page to the caller and leaves the rows and the
    // more-flag untouched.
    if (!self || !forList) co_return page.data;
    if (list.generation != generation) co_return page.data;  // the rows were emptied meanwhile
    list.reloading = false;
    const PropertyUpdateGroup together;
    list.model.append(page.data);
    // page.isNext decides whether another page is expected.
    setIsMore(page.isNext);
    co_return page.data;
}

QCoro::Task<QList<AccessIpModel>> SettingsService::fetchAccessIp(bool forAccessipList, bool isClear, QString query) {
    return fetchList<AccessIpModel>(
        m_accessIps, [useCase = m_useCases->fetchAccessIpUseCase.get()](QueryMap q) { return useCase->execute(q); },
        [this](bool isMore) { m_isMoreAccessip = isMore; }, forAccessipList, isClear, std::move(query));
}

QCoro::Task<QList<TagsModel>> SettingsService::fetchTags(bool forTagsList, bool isClear, QString query) {
    return fetchList<TagsModel>(
        m_tags, [useCase = m_useCases->fetchTagsUseCase.get()](QueryMap q) { return useCase->execute(q); },
        [this](bool isMore) { m_isMoreTags = isMore; }, forTagsList, isClear, std::move(query));
}

QCoro::Task<bool> SettingsService::createAccessIP(QString ip) {
    QPointer<SettingsService> self(this);
    // The name is always sent empty; only the value comes from the caller.
    const BodyMap body{{"value", ip.toStdString()}, {"name", ""}};
    auto creating = NetworkRequestHandler::handleOr(
        false, [useCase = m_useCases->createAccessIPUseCase.get(), body] { return useCase->execute(body); });
    const bool created = co_await std::move(creating);
    // The reload from the first page is spawned, not awaited, so the result returns before the
    // list is refreshed.
    if (created && self) spawn(fetchAccessIp(true, true));
    co_return created;
}

QCoro::Task<bool> SettingsService::createTag(QString tag, TagsColor color) {
    QPointer<SettingsService> self(this);
    // The colour is sent as its payload text, the same text the tag role shows.
    const BodyMap body{{"value", tag.toStdString()}, {"color", payload(color).color.toStdString()}};
    auto creating = NetworkRequestHandler::handleOr(
        false, [useCase = m_useCases->createTagUseCase.get(), body] { return useCase->execute(body); });
    const bool created = co_await std::move(creating);
    if (created && self) spawn(fetchTags(true, true));
    co_return created;
}

template <typename T, typename Call>
QCoro::Task<bool> SettingsService::deleteRows(PagedList<T> &list, qint64 id, Call call) {
    QPointer<SettingsService> self(this);
    auto deleting = NetworkRequestHandler::handle(std::move(call));
    const std::optional<bool> deleted = co_await std::move(deleting);
    // Only an empty result from the handler yields false, and then no rows are touched.
    if (!deleted) co_return false;
    // Rows are removed locally, without a reload.
    if (self) removeId(list.model, id);
    co_return true;
}

QCoro::Task<bool> SettingsService::deleteAccessIP(qint64 accessIpId) {
    return deleteRows(m_accessIps, accessIpId, [useCase = m_useCases->deleteAccessIPUseCase.get(), accessIpId] {
        return useCase->execute(accessIpId);
    });
}

QCoro::Task<bool> SettingsService::deleteTag(qint64 tagId) {
    return deleteRows(m_tags, tagId,
                      [useCase = m_useCases->deleteTegUseCase.get(), tagId] { return useCase->execute(tagId); });
}

QCoro::Task<void> SettingsService::fetchProtocol() {
    QPointer<SettingsService> self(this);
    auto reading = m_useCases->fetchProtocolUseCase->execute();
    const Result<QString> stored = co_await std::move(reading);
    // A failed read keeps the protocol already shown.
    if (self && stored.isSuccess()) m_typeProxy = protocolFromText(stored.value());
}

QCoro::Task<Result<bool>> SettingsService::changeProtocol(TypeProxyEnum type) {
    QPointer<SettingsService> self(this);
    const TypeProxyEnum kept = m_typeProxy.value();
    // Shown at once. Example: a change from HTTP to SOCKS whose write fails puts HTTP back, and
    // the failure still reaches the caller.
    m_typeProxy = type;
    auto writing = m_useCases->changeProtocolUseCase->execute(payload(type).type);
    Result<bool> written = co_await std::move(writing);
    if (self && written.isFailure()) m_typeProxy = kept;
    co_return written;
}

QCoro::Task<void> SettingsService::fetchFlagPushNotification() {
    QPointer<SettingsService> self(this);
    auto reading = m_useCases->fetchFlagPushNotificationUseCase->execute();
    const Result<bool> stored = co_await std::move(reading);
    if (self && stored.isSuccess()) m_flagPushNotification = stored.value();
}

QCoro::Task<Result<bool>> SettingsService::changeFlagPushNotification(bool enabled) {
    QPointer<SettingsService> self(this);
    const bool kept = m_flagPushNotification.value();
    m_flagPushNotification = enabled;
    auto writing = m_useCases->changeFlagPushNotificationUseCase->execute(enabled);
    Result<bool> written = co_await std::move(writing);
    // The push flag follows the same show-then-revert rule as the protocol.
    if (self && written.isFailure()) m_flagPushNotification = kept;
    co_return written;
}

// Passes straight through; the use case's result goes to the caller unchanged.
QCoro::Task<Result<bool>> SettingsService::updatePassword(QString password) {
    return m_useCases->setUpdatePasswordUseCase->execute(BodyMap{{"password", password.toStdString()}});
}

QCoro::Task<bool> SettingsService::logout() { return m_useCases->requestLogoutUseCase->execute(); }

QCoro::Task<bool> SettingsService::deleteUser() {
    // Any failure of the deletion request becomes false.
    return NetworkRequestHandler::handleOr(
        false, [useCase = m_useCases->deleteUserUseCase.get()] { return useCase->execute(); });
}
