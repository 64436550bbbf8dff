/*
 * Runs every local-database query behind AppDatabase through the shared SqliteDatabase. It covers
 * upserts and reads for per-proxy protocol types, traffic totals with a single checkpoint row, and
 * local proxy rows. Local proxy rows go through one column list, one row reader and one field
 * binder, so their column order, result indexes and parameter numbers must stay aligned. The
 * coroutine methods finish their work before their first co_return and never suspend.
 */
#include "data/storage/database/app_database.h"

#include "data/storage/database/sqlite_database.h"

namespace {
// Order matters: readLocalProxy reads these columns by index 0 to 11, so adding or moving a column
// means changing both.
const char *const kLocalProxyColumns =
    "id, name, host, port, protocol, authenticationMethod, username, secretId, publicIp, countryCode, createdAt, "
    "updatedAt";

// An invalid time is stored as 0, which reads back as the epoch instant rather than as an invalid
// time.
qint64 toMillis(const QDateTime &time) { return time.isValid() ? time.toMSecsSinceEpoch() : 0; }

LocalProxyLocal readLocalProxy(const SqliteStatement &row) {
    LocalProxyLocal proxy;
    proxy.id = row.int64(0);
    proxy.name = row.text(1);
    proxy.host = row.text(2);
    proxy.port = row.int64(3);
    proxy.protocol = row.text(4);
    proxy.authenticationMethod = row.text(5);
    proxy.username = row.text(6);
    proxy.secretId = row.text(7);
    proxy.publicIp = row.text(8);
    proxy.countryCode = row.text(9);
    proxy.createdAt = QDateTime::fromMSecsSinceEpoch(row.int64(10));
    proxy.updatedAt = QDateTime::fromMSecsSinceEpoch(row.int64(11));
    return proxy;
}

// Binds the row's fields after the id, from parameter 2 on.
void bindLocalProxyFields(SqliteStatement &statement, const LocalProxyLocal &row) {
    // The insert-new statement numbers its values from ?2 and leaves out ?1, so this same binder
    // serves both saving paths.
    statement.bind(2, row.name)
        .bind(3, row.host)
        .bind(4, row.port)
        .bind(5, row.protocol)
        .bind(6, row.authenticationMethod)
        .bind(7, row.username)
        .bind(8, row.secretId)
        .bind(9, row.publicIp)
        .bind(10, row.countryCode)
        .bind(11, toMillis(row.createdAt))
        .bind(12, toMillis(row.updatedAt));
}
}  // namespace

AppDatabase::AppDatabase(std::shared_ptr<SqliteDatabase> store) : m_store(std::move(store)) {}

QCoro::Task<void> AppDatabase::saveProxyType(qint64 proxyId, QString type) {
    // One row per proxyId: a second save for the same proxy replaces its type.
    m_store
        ->prepare(
            "INSERT INTO ProxyLocalState (proxyId, type) VALUES (?1, ?2) "
            "ON CONFLICT(proxyId) DO UPDATE SET type = excluded.type")
        .bind(1, proxyId)
        .bind(2, type)
        .run();
    co_return;
}

QCoro::Task<QList<ProxyLocalState>> AppDatabase::getAllProxyTypes() {
    QList<ProxyLocalState> result;
    auto statement = m_store->prepare("SELECT proxyId, type FROM ProxyLocalState ORDER BY proxyId");
    while (statement.step()) result.append({statement.int64(0), statement.text(1)});
    co_return result;
}

// Clears every protocol type at once; unlike its neighbours it is a plain call, not a coroutine.
void AppDatabase::deleteAllProxyTypes() { m_store->prepare("DELETE FROM ProxyLocalState").run(); }

QCoro::Task<void> AppDatabase::saveProxyTraffic(QString trafficKey, qint64 downloadedBytes,
                                                qint64 singboxDownloadedBytes) {
    // The total and the engine reading it was computed from belong together:
    // written apart, a failure between them would count the same bytes twice.
    m_store->transaction([&] {
        m_store
            ->prepare(
                "INSERT INTO ProxyTrafficLocal (trafficKey, downloadedBytes) VALUES (?1, ?2) "
                "ON CONFLICT(trafficKey) DO UPDATE SET downloadedBytes = excluded.downloadedBytes")
            .bind(1, trafficKey)
            .bind(2, downloadedBytes)
            .run();
        // The checkpoint is a single row with id 1; each save points it at the latest key and
        // engine reading.
        m_store
            ->prepare(
                "INSERT INTO ProxyTrafficCheckpointLocal (id, trafficKey, singboxDownloadedBytes) "
                "VALUES (1, ?1, ?2) ON CONFLICT(id) DO UPDATE SET trafficKey = excluded.trafficKey, "
                "singboxDownloadedBytes = excluded.singboxDownloadedBytes")
            .bind(1, trafficKey)
            .bind(2, singboxDownloadedBytes)
            .run();
    });
    co_return;
}

QCoro::Task<QList<ProxyTrafficLocal>> AppDatabase::getAllProxyTraffic() {
    QList<ProxyTrafficLocal> result;
    auto statement = m_store->prepare("SELECT id, trafficKey, downloadedBytes FROM ProxyTrafficLocal ORDER BY id");
    while (statement.step()) result.append({statement.int64(0), statement.text(1), statement.int64(2)});
    co_return result;
}

QCoro::Task<std::optional<ProxyTrafficCheckpointLocal>> AppDatabase::getProxyTrafficCheckpoint() {
    auto statement =
        m_store->prepare("SELECT id, trafficKey, singboxDownloadedBytes FROM ProxyTrafficCheckpointLocal WHERE id = 1");
    // No row means there has been no save since the last clear.
    if (!statement.step()) co_return std::nullopt;
    co_return ProxyTrafficCheckpointLocal{statement.int64(0), statement.text(1), statement.int64(2)};
}

QCoro::Task<void> AppDatabase::clearProxyTrafficCheckpoint() {
    m_store->prepare("DELETE FROM ProxyTrafficCheckpointLocal WHERE id = 1").run();
    co_return;
}

QList<LocalProxyLocal> AppDatabase::getAllLocalProxies() {
    QList<LocalProxyLocal> result;
    // Ties on createdAt fall back to id, and rows whose time was invalid (stored as 0) come first.
    auto statement = m_store->prepare(
        (QByteArray("SELECT ") + kLocalProxyColumns + " FROM LocalProxyLocal ORDER BY createdAt, id").constData());
    while (statement.step()) result.append(readLocalProxy(statement));
    return result;
}

std::optional<LocalProxyLocal> AppDatabase::getLocalProxy(qint64 id) {
    auto statement = m_store->prepare(
        (QByteArray("SELECT ") + kLocalProxyColumns + " FROM LocalProxyLocal WHERE id = ?1").constData());
    statement.bind(1, id);
    // Nullopt when no row has that id.
    if (!statement.step()) return std::nullopt;
    return readLocalProxy(statement);
}

qint64 AppDatabase::saveLocalProxy(LocalProxyLocal &row) {
    // Id 0 marks a new row: the database picks the id, which is written back into the caller's
    // row.
    if (row.id == 0) {
        auto statement = m_store->prepare(
            "INSERT INTO LocalProxyLocal (name, host, port, protocol, authenticationMethod, username, secretId, "
            "publicIp, countryCode, createdAt, updatedAt) VALUES (?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        bindLocalProxyFields(statement, row);
        statement.run();
        row.id = m_store->lastInsertRowId();
        return row.id;
    }
    // A non-zero id is inserted under that id when missing; otherwise every field, createdAt
    // included, is overwritten.
    auto statement = m_store->prepare(
        "INSERT INTO LocalProxyLocal (id, name, host, port, protocol, authenticationMethod, username, secretId, "
        "publicIp, countryCode, createdAt, updatedAt) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) "
        "ON CONFLICT(id) DO UPDATE SET name = excluded.name, host = excluded.host, port = excluded.port, "
        "protocol = excluded.protocol, authenticationMethod = excluded.authenticationMethod, "
        "username = excluded.username, secretId = excluded.secretId, publicIp = excluded.publicIp, "
        "countryCode = excluded.countryCode, createdAt = excluded.createdAt, updatedAt = excluded.updatedAt");
    statement.bind(1, row.id);
    bindLocalProxyFields(statement, row);
    statement.run();
    return row.id;
}

bool AppDatabase::deleteLocalProxy(qint64 id) {
    m_store->prepare("DELETE FROM LocalProxyLocal WHERE id = ?1").bind(1, id).run();
    // An id with no row deletes nothing, so changes() reports no rows and the result is false.
    return m_store->changes() > 0;
}
