/*
 * Wraps one prepared statement on a borrowed connection. The constructor compiles the SQL, bind
 * fills positional parameters, step walks the result rows, int64 and text read the current row,
 * and the destructor finalizes the statement. Each failing SQLite call goes through check, which
 * throws DatabaseError carrying the connection's latest message.
 */
#include "data/storage/database/sqlite_statement.h"

#include <sqlite3.h>

#include "data/storage/database/database_error.h"

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql) : m_db(db) {
    check(sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr), "prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_statement); }

void SqliteStatement::check(int rc, const char *what) const {
    // Callers pass every result code here; only SQLITE_OK returns quietly.
    if (rc == SQLITE_OK) return;
    throw DatabaseError(std::string("Local database ") + what + " failed: " + sqlite3_errmsg(m_db));
}

SqliteStatement &SqliteStatement::bind(int index, qint64 value) {
    check(sqlite3_bind_int64(m_statement, index, value), "bind");
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, const QString &value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, because utf8 is destroyed when this function
    // returns.
    check(sqlite3_bind_text(m_statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any code other than a row or done is an error, so check throws here.
    check(rc, "statement");
    return false;
}

void SqliteStatement::run() {
    while (step()) {
    }
}

qint64 SqliteStatement::int64(int column) const { return sqlite3_column_int64(m_statement, column); }

QString SqliteStatement::text(int column) const {
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // A NULL column yields a null pointer and reads as a null QString.
    if (!bytes) return QString();
    return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column));
}
