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
    auto db = SqliteDatabase::open(QDir(directory).filePath(fileName));
    LocalStoreSchema::apply(*db);
    Log::d(QStringLiteral("Store opened"), tag);
    co_return db;
}
