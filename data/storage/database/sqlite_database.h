#pragma once

#include <QString>
#include <memory>

#include "data/storage/database/sqlite_statement.h"

struct sqlite3;

// An open SQLite database file. All calls are short and synchronous, on the
// thread that opened it. Errors throw DatabaseError.
class SqliteDatabase {
public:
    // Opens (creating when missing) the database file at `path`.
    static std::shared_ptr<SqliteDatabase> open(const QString &path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    const QString &path() const { return m_path; }

    SqliteStatement prepare(const char *sql) { return SqliteStatement(m_db, sql); }
    // Runs fixed SQL text without parameters (schema, pragmas, transactions).
    void exec(const char *sql);
    qint64 lastInsertRowId() const;
    int changes() const;

    // Runs `work` in one write transaction; rolls back when it throws.
    template <typename Work>
    auto transaction(Work &&work) {
        exec("BEGIN IMMEDIATE");
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                exec("COMMIT");
            } else {
                auto result = work();
                exec("COMMIT");
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    SqliteDatabase(sqlite3 *db, QString path);
    void rollback() noexcept;

    sqlite3 *m_db;
    QString m_path;
};
