/*
 * Implements the settings operations over the settings API service, the preference store and the
 * two network tools. Backend calls go through resultOf, which wraps the awaited task and, where
 * one is given, a mapping of its value into a Result. List answers are mapped to domain models and
 * then cut into a page using the caller's query. Preference reads and writes return success
 * directly, and for writes the value is the store's own stored flag. The password change checks
 * its body first, then sends it, then stores the new password locally, and that order matters.
 */
#include "data/remote/settings/settings_remote_data_source.h"

#include <stdexcept>

#include "data/network/mappers/json_readers.h"
#include "data/network/mappers/pagination_page.h"
#include "data/network/result_of.h"
#include "data/remote/checker/proxy_checker.h"
#include "data/remote/checker/speed_test.h"
#include "data/remote/settings/access_ip_data_mapper.h"
#include "data/remote/settings/faq_data_mapper.h"
#include "data/remote/settings/tags_data_mapper.h"
#include "data/remote/settings/user_data_mapper.h"
#include "shared/log.h"

namespace {

// Used where the backend's answer carries nothing the caller needs: any successful answer,
// whatever its content, maps to true.
const auto kTrue = [](const nlohmann::ordered_json &) { return true; };

QCoro::Task<bool> changePassword(std::shared_ptr<SettingsApiService> service,
                                 std::shared_ptr<AppPreferences> preferences, BodyMap body) {
    // Checked before anything is sent: a password the backend took but this
    // client could not keep would break the next silent re-login.
    const std::optional<QString> password = JsonReaders::readText(body, "password");
    // A body without a "password" text ends the coroutine here, before any request exists, so the
    // backend never sees a change this client could not remember.
    if (!password) throw std::invalid_argument("the password change body has no \"password\" text");

    auto sent = service->requestResetPassword(std::move(body));
    co_await std::move(sent);
    // The save happens only after the backend accepted the change. If the request throws, the
    // stored password stays the old one, which still matches the server.
    auto saved = preferences->savePassword(*password);
    // A failed save is logged but not reported, because the server already holds the new password;
    // the call still yields true.
    if (!co_await std::move(saved)) {
        Log::e(QStringLiteral("The new password was accepted by the server but could not be stored; signing in "
                              "again silently will fail until the next sign-in"),
               QStringLiteral("Settings"));
    }
    // true means the backend accepted the change, even if the local copy could not be saved.
    co_return true;
}

}  // namespace

SettingsRemoteDataSource::SettingsRemoteDataSource(std::shared_ptr<SettingsApiService> service,
                                                   std::shared_ptr<AppPreferences> preferences)
    : m_service(std::move(service)), m_preferences(std::move(preferences)) {}

QCoro::Task<Result<UserModel>> SettingsRemoteDataSource::fetchUser() {
    return resultOf(m_service->requestFetchUser(), [](const UserData &user) { return UserDataMapper::toModel(user); });
}

QCoro::Task<Result<SettingsModel>> SettingsRemoteDataSource::fetchSettingsUser() {
    throw std::logic_error("SettingsRemoteDataSource::fetchSettingsUser is not implemented");
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::updatePassword(BodyMap body) {
    // The coroutine is started with its own copies of the shared pointers, so it does not depend
    // on this data source staying alive.
    return resultOf(changePassword(m_service, m_preferences, std::move(body)));
}

QCoro::Task<Result<PaginationResponseModel<AccessIpModel>>> SettingsRemoteDataSource::fetchAccessIp(QueryMap query) {
    // The query is copied, not moved, because the lambda below needs it again to build the page.
    auto request = m_service->requestGetAccessIP(query);
    return resultOf(std::move(request), [query](const QList<AccessIpData> &records) {
        // Every record in the answer is mapped first, in order; the page is then built from those
        // models, the caller's query and defaultPageLimit.
        return paginationPage(
            records, [](const AccessIpData &record) { return AccessIpDataMapper::toModel(record); }, query,
            defaultPageLimit);
    });
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::createAccessIp(BodyMap body) {
    // The answer of the PUT is not inspected; success alone yields true.
    return resultOf(m_service->requestCreateAccessIP(std::move(body)), kTrue);
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::deleteAccessIp(qint64 accessIpId) {
    return resultOf(m_service->requestDeleteAccessIp(accessIpId), kTrue);
}

QCoro::Task<Result<PaginationResponseModel<TagsModel>>> SettingsRemoteDataSource::fetchTags(QueryMap query) {
    auto request = m_service->requestGetTags(query);
    // The same paging path as fetchAccessIp, so tags and access IPs are paged the same way for the
    // same query.
    return resultOf(std::move(request), [query](const QList<TagsData> &records) {
        return paginationPage(
            records, [](const TagsData &record) { return TagsDataMapper::toModel(record); }, query, defaultPageLimit);
    });
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::createTags(BodyMap body) {
    return resultOf(m_service->requestCreateTags(std::move(body)), kTrue);
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::deleteTags(qint64 tagId) {
    return resultOf(m_service->requestDeleteTags(tagId), kTrue);
}

QCoro::Task<Result<QList<FAQModel>>> SettingsRemoteDataSource::fetchFAQ(QueryMap query) {
    // The order of the service's flattened list is kept: categories first to last, and within each
    // category its entries in order.
    return resultOf(m_service->requestGetFaq(std::move(query)), [](const QList<FAQData> &records) {
        QList<FAQModel> entries;
        entries.reserve(records.size());
        for (const FAQData &record : records) entries.append(FAQDataMapper::toModel(record));
        return entries;
    });
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::deleteAccount() {
    // No mapping is needed, because the service task already yields true on success.
    return resultOf(m_service->requestDeleteAccount());
}

QCoro::Task<Result<QString>> SettingsRemoteDataSource::fetchProtocol() {
    // The value is read straight from the preference store without touching the backend, and is
    // wrapped as success whatever is stored.
    co_return Result<QString>::success(m_preferences->protocol());
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::changeProtocol(QString protocol) {
    const auto preferences = m_preferences;
    auto saved = preferences->saveProtocol(std::move(protocol));
    // The value is the store's own result, so a failed save comes back as success(false) rather
    // than as a failure Result.
    const bool stored = co_await std::move(saved);
    co_return Result<bool>::success(stored);
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::fetchFlagPushNotification() {
    co_return Result<bool>::success(m_preferences->flagPushNotification());
}

QCoro::Task<Result<bool>> SettingsRemoteDataSource::changeFlagPushNotification(bool enabled) {
    const auto preferences = m_preferences;
    auto saved = preferences->saveFlagPushNotification(enabled);
    // As in changeProtocol, a failed write shows up only as a false value inside a successful
    // Result.
    const bool stored = co_await std::move(saved);
    co_return Result<bool>::success(stored);
}

// The two network tools talk to public services through the proxies under
// test, never to the backend; they fail only on what they do not handle
// themselves (a proxy they cannot finish is left out of the list instead).
QCoro::Task<Result<QList<ProxyCheckResultModel>>> SettingsRemoteDataSource::checkProxy(QList<CheckProxyModel> proxies) {
    return resultOf(ProxyChecker::checkProxyList(std::move(proxies)));
}

QCoro::Task<Result<QList<CheckResultSpeedModel>>> SettingsRemoteDataSource::checkSpeed(QList<ProxyModel> proxies,
                                                                                       TypeProxyEnum fallback) {
    // The list and fallback go to the speed test unchanged, and its task is wrapped with no
    // mapping.
    return resultOf(SpeedTest::checkSpeedList(std::move(proxies), fallback));
}
