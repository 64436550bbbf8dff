#pragma once

#include <QString>
#include <QtGlobal>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement. Parameters are bound by position (from 1), columns
// read by position (from 0). Errors throw DatabaseError.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    SqliteStatement &bind(int index, qint64 value);
    SqliteStatement &bind(int index, const QString &value);

    // True while a row is available; false when the statement is done.
    bool step();
    // Runs a statement that yields no rows.
    void run();

    qint64 int64(int column) const;
    QString text(int column) const;

private:
    void check(int rc, const char *what) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};
