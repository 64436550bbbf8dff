#pragma once

#include <memory>

#include "domain/repositories/local_proxy_repository.h"

class AppDatabase;
class AppPreferences;

// Local proxies: a row in the local database plus, unless the proxy admits
// the user's IP address, its password in the encrypted preferences under the
// row's `secretId`. Every change writes both and undoes the first when the
// second fails. Failures are thrown: std::invalid_argument for an empty
// password, LocalProxyStateError with fixed texts, and the stores' own errors.
class LocalProxyRepositoryImpl : public LocalProxyRepository {
public:
    LocalProxyRepositoryImpl(std::shared_ptr<AppDatabase> database, std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<QList<LocalProxyModel>> fetchAll() override;
    QCoro::Task<LocalProxyModel> create(LocalProxyModel model, QString password) override;
    QCoro::Task<LocalProxyModel> update(LocalProxyModel model, QString password) override;
    QCoro::Task<void> deleteProxy(qint64 localId) override;
    QCoro::Task<std::optional<QString>> fetchPassword(QString secretId) override;
    QCoro::Task<LocalProxyModel> updateEgressIdentity(QString countryCode, qint64 localId, QString publicIp) override;
    QCoro::Task<std::optional<qint64>> fetchSelectedId() override;
    QCoro::Task<void> saveSelectedId(std::optional<qint64> localId) override;
    QCoro::Task<std::optional<SelectedProxySource>> fetchSelectedSource() override;
    QCoro::Task<void> saveSelectedSource(SelectedProxySource source) override;

private:
    std::shared_ptr<AppDatabase> m_database;
    std::shared_ptr<AppPreferences> m_preferences;
};
