#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "data/storage/database/local_proxy_local.h"
#include "data/storage/database/proxy_traffic_local.h"
#include "data/storage/database/proxy_type_local.h"

class SqliteDatabase;

// The one facade over the local database. Every call is a short synchronous
// database call (the asynchronous ones complete at once); database errors are
// not caught and reach the caller as DatabaseError.
class AppDatabase {
public:
    explicit AppDatabase(std::shared_ptr<SqliteDatabase> store);

    const std::shared_ptr<SqliteDatabase> &store() const { return m_store; }

    // Protocol chosen per bought proxy.
    QCoro::Task<void> saveProxyType(qint64 proxyId, QString type);
    QCoro::Task<QList<ProxyLocalState>> getAllProxyTypes();
    void deleteAllProxyTypes();

    // Locally counted traffic: replaces the key's total (the caller passes the
    // new total) and moves the checkpoint to that key, both in one transaction.
    QCoro::Task<void> saveProxyTraffic(QString trafficKey, qint64 downloadedBytes, qint64 singboxDownloadedBytes);
    QCoro::Task<QList<ProxyTrafficLocal>> getAllProxyTraffic();
    QCoro::Task<std::optional<ProxyTrafficCheckpointLocal>> getProxyTrafficCheckpoint();
    QCoro::Task<void> clearProxyTrafficCheckpoint();

    // Local proxies, oldest first.
    QList<LocalProxyLocal> getAllLocalProxies();
    std::optional<LocalProxyLocal> getLocalProxy(qint64 id);
    // Inserts a row with id 0 (and sets the new id on `row`), else writes the
    // row under its id. Yields the id.
    qint64 saveLocalProxy(LocalProxyLocal &row);
    // True when a row was removed.
    bool deleteLocalProxy(qint64 id);

private:
    std::shared_ptr<SqliteDatabase> m_store;
};
