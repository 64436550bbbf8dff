#pragma once

#include <memory>

#include "data/remote/settings/settings_api_service.h"
#include "data/remote/settings/settings_data_source.h"
#include "data/storage/preference/app_preferences.h"

// The settings endpoints, plus the settings that never leave the computer
// (the chosen protocol and the notification flag), which still answer as
// two-way results. Holds no state of its own.
class SettingsRemoteDataSource : public SettingsDataSource {
public:
    // Paged lists without a "limit" in their query are full at this size.
    static constexpr qint64 defaultPageLimit = 100;

    SettingsRemoteDataSource(std::shared_ptr<SettingsApiService> service, std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<Result<UserModel>> fetchUser() override;
    // Not served here: the notification settings come from the mock source.
    // Throws std::logic_error.
    QCoro::Task<Result<SettingsModel>> fetchSettingsUser() override;
    // The body must carry the new "password" as text, or nothing is sent.
    // Once the backend accepted it, the password is stored encrypted for the
    // silent re-login; a failed write is logged (without the password) and
    // the result stays true, since the password did change.
    QCoro::Task<Result<bool>> updatePassword(BodyMap body) override;
    QCoro::Task<Result<PaginationResponseModel<AccessIpModel>>> fetchAccessIp(QueryMap query) override;
    QCoro::Task<Result<bool>> createAccessIp(BodyMap body) override;
    QCoro::Task<Result<bool>> deleteAccessIp(qint64 accessIpId) override;
    QCoro::Task<Result<PaginationResponseModel<TagsModel>>> fetchTags(QueryMap query) override;
    QCoro::Task<Result<bool>> createTags(BodyMap body) override;
    QCoro::Task<Result<bool>> deleteTags(qint64 tagId) override;
    QCoro::Task<Result<QList<FAQModel>>> fetchFAQ(QueryMap query) override;
    QCoro::Task<Result<bool>> deleteAccount() override;
    // "HTTP(S)" when nothing is stored.
    QCoro::Task<Result<QString>> fetchProtocol() override;
    // Stores the protocol's wire text; the write's result.
    QCoro::Task<Result<bool>> changeProtocol(QString protocol) override;
    QCoro::Task<Result<bool>> fetchFlagPushNotification() override;
    QCoro::Task<Result<bool>> changeFlagPushNotification(bool enabled) override;
    QCoro::Task<Result<QList<ProxyCheckResultModel>>> checkProxy(QList<CheckProxyModel> proxies) override;
    QCoro::Task<Result<QList<CheckResultSpeedModel>>> checkSpeed(QList<ProxyModel> proxies,
                                                                 TypeProxyEnum fallback) override;

private:
    std::shared_ptr<SettingsApiService> m_service;
    std::shared_ptr<AppPreferences> m_preferences;
};
