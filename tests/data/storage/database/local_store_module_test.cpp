/*
 * Checks LocalStoreModule::provideStore, which creates or opens the SQLite file
 * local-store/local.sqlite3 under a given folder and yields a SqliteDatabase for AppDatabase. Data
 * written through one opening must be visible in the next, the schema version must read 1, and the
 * opening must log exactly three steps. A file it cannot use, whether of a newer user_version or
 * not a database at all, makes the awaited call throw DatabaseError.
 */
#include "data/storage/database/local_store_module.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/storage/database/app_database.h"
#include "data/storage/database/database_error.h"
#include "data/storage/database/sqlite_database.h"
#include "shared/app_logger.h"
#include "support/test_support.h"

namespace {

TEST(LocalStoreModuleTest, CreatesTheStoreOnFirstStartAndKeepsItsRecords) {
    QTemporaryDir dir;
    {
        auto db = test::await(LocalStoreModule::provideStore(dir.path()));
        EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/local-store/local.sqlite3")));
        AppDatabase app(db);
        test::await(app.saveProxyType(7, QStringLiteral("SOCKS5")));
        test::await(app.saveProxyTraffic(QStringLiteral("guest:1"), 100, 10));
        LocalProxyLocal row;
        row.name = QStringLiteral("office");
        // Only name and createdAt are set; the milliseconds of the time are checked after the
        // reopen to show they are not rounded away.
        row.createdAt = QDateTime::fromMSecsSinceEpoch(1700000000123);
        app.saveLocalProxy(row);
    }
    auto db = test::await(LocalStoreModule::provideStore(dir.path()));
    AppDatabase app(db);
    EXPECT_EQ(test::await(app.getAllProxyTypes()), QList<ProxyLocalState>({{7, QStringLiteral("SOCKS5")}}));
    EXPECT_EQ(test::await(app.getAllProxyTraffic()).size(), 1);
    ASSERT_EQ(app.getAllLocalProxies().size(), 1);
    EXPECT_EQ(app.getAllLocalProxies().first().createdAt.toMSecsSinceEpoch(), 1700000000123);
    // user_version is the SQLite header field holding the schema version; a fresh store must read
    // 1.
    auto version = db->prepare("PRAGMA user_version");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.int64(0), 1);
}

TEST(LocalStoreModuleTest, LogsTheOpeningSteps) {
    QTemporaryDir dir;
    // The logger keeps a process-wide history, so it is emptied first and only this opening's
    // entries are counted.
    appLogger().clearHistory();
    test::await(LocalStoreModule::provideStore(dir.path()));
    QStringList texts;
    for (const auto &entry : appLogger().history()) texts.append(entry.text);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts.at(0).contains(dir.path() + QStringLiteral("/local-store")));
    EXPECT_TRUE(texts.at(1).endsWith(QStringLiteral("Opening store")));
    EXPECT_TRUE(texts.at(2).endsWith(QStringLiteral("Store opened")));
}

TEST(LocalStoreModuleTest, RefusesADatabaseOfANewerVersionAndAFileThatIsNoDatabase) {
    QTemporaryDir dir;
    {
        auto db = test::await(LocalStoreModule::provideStore(dir.path()));
        // Raising user_version above what the module knows makes the next opening refuse the file.
        db->exec("PRAGMA user_version = 99");
    }
    EXPECT_THROW(test::await(LocalStoreModule::provideStore(dir.path())), DatabaseError);

    // A second folder keeps this case apart from the refused store above.
    QTemporaryDir other;
    test::await(LocalStoreModule::provideStore(other.path()));
    QFile file(other.path() + QStringLiteral("/local-store/local.sqlite3"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4096 bytes of 'x' overwrite a valid store, so the file exists but has no SQLite header.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(test::await(LocalStoreModule::provideStore(other.path())), DatabaseError);
}

}  // namespace
