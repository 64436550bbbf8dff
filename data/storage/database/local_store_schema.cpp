#include "data/storage/database/local_store_schema.h"

#include <string>

#include "data/storage/database/database_error.h"
#include "data/storage/database/sqlite_database.h"

namespace {
// Version 1. Ids that the database assigns are never reused (AUTOINCREMENT):
// a new local proxy must not inherit a deleted one's password key,
// selection or traffic.
const char *const kVersion1 = R"sql(
CREATE TABLE ProxyLocalState (
    proxyId INTEGER PRIMARY KEY,
    type TEXT NOT NULL DEFAULT ''
);
CREATE TABLE ProxyTrafficCheckpointLocal (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    trafficKey TEXT NOT NULL DEFAULT '',
    singboxDownloadedBytes INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE ProxyTrafficLocal (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    trafficKey TEXT NOT NULL DEFAULT '' UNIQUE,
    downloadedBytes INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE LocalProxyLocal (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL DEFAULT '',
    host TEXT NOT NULL DEFAULT '',
    port INTEGER NOT NULL DEFAULT 0,
    protocol TEXT NOT NULL DEFAULT '',
    username TEXT NOT NULL DEFAULT '',
    secretId TEXT NOT NULL DEFAULT '',
    createdAt INTEGER NOT NULL DEFAULT 0,
    updatedAt INTEGER NOT NULL DEFAULT 0,
    authenticationMethod TEXT NOT NULL DEFAULT '',
    publicIp TEXT NOT NULL DEFAULT '',
    countryCode TEXT NOT NULL DEFAULT ''
);
PRAGMA user_version = 1;
)sql";

int userVersion(SqliteDatabase &db) {
    auto statement = db.prepare("PRAGMA user_version");
    return statement.step() ? static_cast<int>(statement.int64(0)) : 0;
}
}  // namespace

void LocalStoreSchema::apply(SqliteDatabase &db) {
    const int version = userVersion(db);
    // The check runs before anything is written, so a refused file keeps its tables and its
    // version.
    if (version > currentVersion) {
        throw DatabaseError("Local database version " + std::to_string(version) +
                            " is newer than this application supports");
    }
    // Tables and the version number are written in one transaction: when a statement fails, the
    // tables already created are rolled back, and the next start runs the script again.
    if (version < 1) db.transaction([&] { db.exec(kVersion1); });
}
