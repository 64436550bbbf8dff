#pragma once

class SqliteDatabase;

// The tables of the local database and their versions (PRAGMA user_version).
class LocalStoreSchema {
public:
    static constexpr int currentVersion = 1;
    // Creates or upgrades the tables; a database of a newer version is refused.
    static void apply(SqliteDatabase &db);
};
