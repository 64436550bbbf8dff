#pragma once

#include <QList>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/mock/settings_mock_data.h"
#include "data/remote/settings/settings_data_source.h"
#include "data/storage/preference/app_preferences.h"

// The fixed payloads a settings mock is built from (the shipped ones unless a
// test hands in others).
struct SettingsMockPayloads {
    nlohmann::ordered_json settings = SettingsMockData::successSettingsModel();
    nlohmann::ordered_json user = SettingsMockData::successUserModel();
    nlohmann::ordered_json accessIps = SettingsMockData::successAccessIpModel();
    nlohmann::ordered_json tags = SettingsMockData::successTagsModel();
    nlohmann::ordered_json faq = SettingsMockData::successFAQModel();
};

// Answers like the remote settings source from fixed payloads, without any
// network traffic. Its notification settings are what the application shows;
// the other answers serve development. The models are built once, when the
// mock is created, and never change.
class SettingsMockDataSource : public SettingsDataSource {
public:
    // Reads every payload with its record reader and mapper. A payload that
    // does not read logs two error entries and the failure is rethrown, so
    // whatever needed the mock is not built.
    explicit SettingsMockDataSource(std::shared_ptr<AppPreferences> preferences, SettingsMockPayloads payloads = {});

    // All four notification switches on.
    QCoro::Task<Result<SettingsModel>> fetchSettingsUser() override;
    QCoro::Task<Result<UserModel>> fetchUser() override;
    // Every tag or access IP, whatever the query; never a next page.
    QCoro::Task<Result<PaginationResponseModel<TagsModel>>> fetchTags(QueryMap query) override;
    QCoro::Task<Result<PaginationResponseModel<AccessIpModel>>> fetchAccessIp(QueryMap query) override;
    QCoro::Task<Result<QList<FAQModel>>> fetchFAQ(QueryMap query) override;
    // One valid result per item (latency 140 ms, anonymity high, http).
    // Throws std::invalid_argument when a port is not an integer.
    QCoro::Task<Result<QList<ProxyCheckResultModel>>> checkProxy(QList<CheckProxyModel> proxies) override;
    // One result per proxy with nothing measured.
    QCoro::Task<Result<QList<CheckResultSpeedModel>>> checkSpeed(QList<ProxyModel> proxies,
                                                                 TypeProxyEnum fallback) override;
    // Nothing changes; true.
    QCoro::Task<Result<bool>> createAccessIp(BodyMap body) override;
    QCoro::Task<Result<bool>> deleteAccessIp(qint64 accessIpId) override;
    QCoro::Task<Result<bool>> createTags(BodyMap body) override;
    QCoro::Task<Result<bool>> deleteTags(qint64 tagId) override;
    QCoro::Task<Result<bool>> changeProtocol(QString protocol) override;
    QCoro::Task<Result<bool>> changeFlagPushNotification(bool enabled) override;
    // What a fresh client reads: "HTTP(S)", notifications off.
    QCoro::Task<Result<QString>> fetchProtocol() override;
    QCoro::Task<Result<bool>> fetchFlagPushNotification() override;
    // Clears the current user's data; true.
    QCoro::Task<Result<bool>> deleteAccount() override;
    // Keeps the body's "password" as the new password (encrypted); true.
    // Throws JsonTypeError when it is not text.
    QCoro::Task<Result<bool>> updatePassword(BodyMap body) override;

    const SettingsModel &settings() const { return m_settings; }
    const UserModel &user() const { return m_user; }
    const QList<AccessIpModel> &accessIps() const { return m_accessIps; }
    const QList<TagsModel> &tags() const { return m_tags; }
    const QList<FAQModel> &faq() const { return m_faq; }

private:
    std::shared_ptr<AppPreferences> m_preferences;
    SettingsModel m_settings;
    UserModel m_user;
    QList<AccessIpModel> m_accessIps;
    QList<TagsModel> m_tags;
    QList<FAQModel> m_faq;
};
