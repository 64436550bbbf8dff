/*
 * Implements SettingsRepository by handing each call straight to one of two shared data sources.
 * Arguments are moved along, and the source's task is returned unchanged, so results and failures
 * arrive exactly as the source produced them. The repository holds nothing but the two pointers
 * and adds no caching or ordering of its own. Sending fetchSettingsUser to the mock is required,
 * because the remote source's version throws std::logic_error.
 */
#pragma once

#include <memory>

#include "data/remote/settings/settings_data_source.h"
#include "domain/repositories/settings_repository.h"

// Every operation goes to the remote source and comes back unchanged, except
// the notification settings, which always come from the mock source (the
// backend does not serve them).
class SettingsRepositoryImpl : public SettingsRepository {
public:
    // Both sources must be non-null, since each call dereferences its pointer without a check.
    SettingsRepositoryImpl(std::shared_ptr<SettingsDataSource> remote, std::shared_ptr<SettingsDataSource> mock)
        : m_remote(std::move(remote)), m_mock(std::move(mock)) {}

    QCoro::Task<Result<UserModel>> fetchUser() override { return m_remote->fetchUser(); }
    // The flag is what callers always pass (true); the mock answers either way.
    QCoro::Task<Result<SettingsModel>> fetchSettingsUser(bool) override { return m_mock->fetchSettingsUser(); }
    QCoro::Task<Result<bool>> updatePassword(BodyMap body) override {
        return m_remote->updatePassword(std::move(body));
    }
    QCoro::Task<Result<PaginationResponseModel<AccessIpModel>>> fetchAccessIp(QueryMap query) override {
        return m_remote->fetchAccessIp(std::move(query));
    }
    QCoro::Task<Result<bool>> createAccessIp(BodyMap body) override {
        return m_remote->createAccessIp(std::move(body));
    }
    QCoro::Task<Result<bool>> deleteAccessIp(qint64 accessIpId) override {
        return m_remote->deleteAccessIp(accessIpId);
    }
    QCoro::Task<Result<PaginationResponseModel<TagsModel>>> fetchTags(QueryMap query) override {
        return m_remote->fetchTags(std::move(query));
    }
    QCoro::Task<Result<bool>> createTags(BodyMap body) override { return m_remote->createTags(std::move(body)); }
    QCoro::Task<Result<bool>> deleteTags(qint64 tagId) override { return m_remote->deleteTags(tagId); }
    QCoro::Task<Result<QList<FAQModel>>> fetchFAQ(QueryMap query) override {
        return m_remote->fetchFAQ(std::move(query));
    }
    QCoro::Task<Result<QString>> fetchProtocol() override { return m_remote->fetchProtocol(); }
    // Goes to the remote source's changeProtocol, which only writes the protocol's wire text to
    // local preferences; the setting never leaves the computer.
    QCoro::Task<Result<bool>> changeProtokol(QString protocol) override {
        return m_remote->changeProtocol(std::move(protocol));
    }
    // Although it goes through the remote source, the flag is a local setting there and is never
    // sent to the backend.
    QCoro::Task<Result<bool>> fetchFlagPushNotification() override { return m_remote->fetchFlagPushNotification(); }
    QCoro::Task<Result<bool>> changeFlagPushNotification(bool enabled) override {
        return m_remote->changeFlagPushNotification(enabled);
    }
    QCoro::Task<Result<QList<ProxyCheckResultModel>>> checkProxy(QList<CheckProxyModel> proxies) override {
        return m_remote->checkProxy(std::move(proxies));
    }
    QCoro::Task<Result<QList<CheckResultSpeedModel>>> checkSpeed(QList<ProxyModel> proxies,
                                                                 TypeProxyEnum fallback) override {
        return m_remote->checkSpeed(std::move(proxies), fallback);
    }
    QCoro::Task<Result<bool>> deleteAccount() override { return m_remote->deleteAccount(); }

private:
    std::shared_ptr<SettingsDataSource> m_remote;
    // Used only by fetchSettingsUser.
    std::shared_ptr<SettingsDataSource> m_mock;
};
