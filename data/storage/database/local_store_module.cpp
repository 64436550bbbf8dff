#include "data/storage/database/local_store_module.h"

#include <QDir>
#include <QStandardPaths>

#include "data/storage/database/database_error.h"
#include "data/storage/database/local_store_schema.h"
#include "data/storage/database/sqlite_database.h"
#include "shared/log.h"

QCoro::Task<std::shared_ptr<SqliteDatabase>> LocalStoreModule::provideStore(QString baseDirectory) {
    const QString tag = QStringLiteral("LocalStore");
    if (baseDirectory.isEmpty()) baseDirectory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString directory = QDir(baseDirectory).filePath(directoryName);
    Log::d(QStringLiteral("Store directory: ") + directory, tag);
    Log::d(QStringLiteral("Opening store"), tag);
    if (!QDir().mkpath(directory))
        throw DatabaseError("Local database folder could not be created: " + directory.toStdString());
    const QString path = QDir(directory).filePath(fileName);
    std::shared_ptr<SqliteDatabase> db;
    try {
        // Both steps only read a file they refuse (no schema is written to a
        // newer database or to one that is none), so it stays as it was.
        db = SqliteDatabase::open(path);
        LocalStoreSchema::apply(*db);
    } catch (const DatabaseError &error) {
        throw DatabaseError(std::string(error.what()) + " (" + QDir::toNativeSeparators(path).toStdString() + ")");
    }
    Log::d(QStringLiteral("Store opened"), tag);
    co_return db;
}
