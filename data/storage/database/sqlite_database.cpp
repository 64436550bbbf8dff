/*
 * Owns one sqlite3 connection. open creates it and sets connection options, and the destructor
 * closes it. exec, rollback, lastInsertRowId and changes forward to that connection; statements
 * prepared through it share the connection, so lastInsertRowId and changes describe its latest
 * statement.
 */
#include "data/storage/database/sqlite_database.h"

#include <sqlite3.h>

#include "data/storage/database/database_error.h"

std::shared_ptr<SqliteDatabase> SqliteDatabase::open(const QString &path) {
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 may hand back a handle even when it fails; that handle carries the more
        // specific message and still has to be closed.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw DatabaseError("Local database could not be opened: " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    // A statement waits up to 2000 ms for a lock held by another connection before it fails as
    // busy.
    sqlite3_busy_timeout(db, 2000);
    // The constructor is private, so the shared_ptr is built from new rather than make_shared.
    return std::shared_ptr<SqliteDatabase>(new SqliteDatabase(db, path));
}

SqliteDatabase::SqliteDatabase(sqlite3 *db, QString path) : m_db(db), m_path(std::move(path)) {}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(m_db); }

void SqliteDatabase::exec(const char *sql) {
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errmsg(m_db);
        sqlite3_free(error);
        throw DatabaseError("Local database statement failed: " + message);
    }
}

void SqliteDatabase::rollback() noexcept {
    // ROLLBACK is issued only while a transaction is open, since SQLite may already have ended it
    // after an error; nothing may throw here because it runs inside a catch.
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

qint64 SqliteDatabase::lastInsertRowId() const { return sqlite3_last_insert_rowid(m_db); }

int SqliteDatabase::changes() const { return sqlite3_changes(m_db); }
