#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

class SqliteDatabase;

// Provides the local database: the file "local-store/local.sqlite3" under the
// application data directory, created on first start, schema applied.
class LocalStoreModule {
public:
    static inline const QString directoryName = QStringLiteral("local-store");
    static inline const QString fileName = QStringLiteral("local.sqlite3");

    // `baseDirectory` empty: the application data directory. A file that
    // cannot be opened, is no database or was written by a newer version
    // throws DatabaseError naming the file, which is left as it was.
    static QCoro::Task<std::shared_ptr<SqliteDatabase>> provideStore(QString baseDirectory = {});
};
