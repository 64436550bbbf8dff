/*
 * Serves settings without any network: the constructor maps every JSON payload into domain models
 * once, and each fetch logs a mock request and returns copies of those stored models. Creating or
 * deleting tags and access IPs, and changing the protocol or the push flag, all report success and
 * change nothing. Only deleteAccount and updatePassword reach the shared AppPreferences. The proxy
 * and speed checks echo their input back with fixed results.
 */
#include "data/mock/settings_mock_data_source.h"

#include <stdexcept>

#include "data/network/mappers/json_readers.h"
#include "data/mock/general_error_mocks.h"
#include "data/mock/mock_payload.h"
#include "data/remote/settings/access_ip_data_mapper.h"
#include "data/remote/settings/faq_data_mapper.h"
#include "data/remote/settings/settings_data_mapper.h"
#include "data/remote/settings/tags_data_mapper.h"
#include "data/remote/settings/user_data_mapper.h"
#include "shared/log.h"

namespace {

template <typename T>
QString listText(const QList<T> &items) {
    return TextForm::list(items);
}

}  // namespace

SettingsMockDataSource::SettingsMockDataSource(std::shared_ptr<AppPreferences> preferences,
                                               SettingsMockPayloads payloads)
    : m_preferences(std::move(preferences)) {
    MockPayload::build(QStringLiteral("SettingsDataSource"), [&] {
        GeneralErrorMocks::error500();
        // Settings and user are single objects read with fromJson. Each of the three lists goes
        // through readDataList, which takes the record type as its template argument and a mapper
        // for each record.
        m_settings = SettingsDataMapper::toModel(SettingsData::fromJson(payloads.settings));
        m_user = UserDataMapper::toModel(UserData::fromJson(payloads.user));
        m_accessIps = MockPayload::readDataList<AccessIpData>(
            payloads.accessIps, [](const AccessIpData &record) { return AccessIpDataMapper::toModel(record); });
        m_tags = MockPayload::readDataList<TagsData>(
            payloads.tags, [](const TagsData &record) { return TagsDataMapper::toModel(record); });
        // The mapper is passed here as a function pointer; the lambdas above do the same job for
        // the other two lists.
        m_faq = MockPayload::readDataList<FAQData>(payloads.faq, &FAQDataMapper::toModel);
    });
}

QCoro::Task<Result<SettingsModel>> SettingsMockDataSource::fetchSettingsUser() {
    // Logs the text of the model about to be returned, then answers at once with nothing awaited.
    Log::requestMock(QStringLiteral("Fetch settings"), false, QStringLiteral("fetchSettingsUser"),
                     m_settings.toString());
    co_return Result<SettingsModel>::success(m_settings);
}

QCoro::Task<Result<UserModel>> SettingsMockDataSource::fetchUser() {
    Log::requestMock(QStringLiteral("Fetch user"), false, QStringLiteral("fetchUser"), m_user.toString());
    co_return Result<UserModel>::success(m_user);
}

QCoro::Task<Result<PaginationResponseModel<TagsModel>>> SettingsMockDataSource::fetchTags(QueryMap) {
    Log::requestMock(QStringLiteral("Fetch tags for proxy"), false, QStringLiteral("fetchTags"), listText(m_tags));
    // The query is ignored. The envelope converts implicitly into the Result the task holds, so
    // the caller always gets every stored tag with isNext false.
    co_return PaginationResponseModel<TagsModel>{.items = m_tags, .isNext = false};
}

QCoro::Task<Result<PaginationResponseModel<AccessIpModel>>> SettingsMockDataSource::fetchAccessIp(QueryMap) {
    Log::requestMock(QStringLiteral("Fetch access ip"), false, QStringLiteral("fetchAccessIp"), listText(m_accessIps));
    co_return PaginationResponseModel<AccessIpModel>{.items = m_accessIps, .isNext = false};
}

QCoro::Task<Result<QList<FAQModel>>> SettingsMockDataSource::fetchFAQ(QueryMap) {
    Log::requestMock(QStringLiteral("Fetch FAQ"), false, QStringLiteral("fetchFAQ"), listText(m_faq));
    // A plain list with no paging envelope, although the payload carries has_next and page.
    co_return Result<QList<FAQModel>>::success(m_faq);
}

QCoro::Task<Result<QList<ProxyCheckResultModel>>> SettingsMockDataSource::checkProxy(QList<CheckProxyModel> proxies) {
    QList<ProxyCheckResultModel> results;
    for (const CheckProxyModel &proxy : proxies) {
        bool isNumber = false;
        // toLongLong parses in base 10 and clears isNumber for an empty or non-numeric port such
        // as "80a". A value like "99999" still passes, because no port range is checked here.
        const qint64 port = proxy.port.toLongLong(&isNumber);
        // The exception comes out where the task is awaited, not as a failed Result, and one bad
        // port aborts the whole list.
        if (!isNumber) throw std::invalid_argument("the port is not an integer");
        results.append(ProxyCheckResultModel{.host = proxy.host,
                                             .port = port,
                                             .valid = true,
                                             .latency = std::chrono::milliseconds(140),
                                             .anonymity = ProxyAnonymityLevel::high,
                                             .protocol = TypeProxyEnum::http});
    }
    co_return results;
}

QCoro::Task<Result<QList<CheckResultSpeedModel>>> SettingsMockDataSource::checkSpeed(QList<ProxyModel> proxies,
                                                                                     TypeProxyEnum) {
    QList<CheckResultSpeedModel> results;
    // Each result carries only its proxy; every other field keeps its default, and the protocol
    // argument is not used.
    for (const ProxyModel &proxy : proxies) results.append(CheckResultSpeedModel{.proxy = proxy});
    co_return results;
}

QCoro::Task<Result<bool>> SettingsMockDataSource::createAccessIp(BodyMap) { co_return true; }

QCoro::Task<Result<bool>> SettingsMockDataSource::deleteAccessIp(qint64) { co_return true; }

QCoro::Task<Result<bool>> SettingsMockDataSource::createTags(BodyMap) { co_return true; }

QCoro::Task<Result<bool>> SettingsMockDataSource::deleteTags(qint64) { co_return true; }

QCoro::Task<Result<bool>> SettingsMockDataSource::deleteAccount() {
    // The shared_ptr is copied into the coroutine frame, so the preferences stay alive across the
    // await even if this source is destroyed first.
    const auto preferences = m_preferences;
    auto clearing = preferences->clearCurrentUserData();
    // Any value the clearing yields is discarded; true follows once it finishes.
    co_await std::move(clearing);
    co_return true;
}

QCoro::Task<Result<bool>> SettingsMockDataSource::updatePassword(BodyMap body) {
    // Whenever readText yields nothing, the call throws before the preferences are touched.
    const std::optional<QString> password = JsonReaders::readText(body, "password");
    if (!password) throw JsonTypeError("\"password\": expected text");
    const auto preferences = m_preferences;
    auto saved = preferences->saveNewPassword(*password);
    co_await std::move(saved);
    co_return true;
}

QCoro::Task<Result<QString>> SettingsMockDataSource::fetchProtocol() {
    // Returns the key's fallback rather than any stored protocol, so a protocol passed to
    // changeProtocol is never read back.
    co_return Result<QString>::success(AppPreferences::Keys::protocol.fallback.get());
}

QCoro::Task<Result<bool>> SettingsMockDataSource::changeProtocol(QString) { co_return true; }

QCoro::Task<Result<bool>> SettingsMockDataSource::fetchFlagPushNotification() { co_return false; }

QCoro::Task<Result<bool>> SettingsMockDataSource::changeFlagPushNotification(bool) { co_return true; }
