/*
 * Exercises AppDatabase against a real SQLite store that LocalStoreModule creates in a temporary
 * folder. It covers proxy traffic counters and their single checkpoint, per-proxy type labels, and
 * locally saved proxies. SetUp gives each test a fresh store. reopen() drops the AppDatabase and
 * the SqliteDatabase before opening the same file again, so tests that call it read what reached
 * disk rather than state held in objects. Faults are provoked by temporary SQLite triggers issued
 * through the fixture's own connection, which shows whether a refused write leaves earlier data as
 * it was.
 */
#include "data/storage/database/app_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "data/storage/database/database_error.h"
#include "data/storage/database/local_store_module.h"
#include "data/storage/database/sqlite_database.h"
#include "support/test_support.h"

namespace {

class AppDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    // The AppDatabase is released before the connection it wraps, and both go before provideStore
    // opens the file again in the same temporary folder, which outlives every reopen.
    void reopen() {
        app.reset();
        db.reset();
        db = test::await(LocalStoreModule::provideStore(dir.path()));
        app = std::make_unique<AppDatabase>(db);
    }
    // Builds a complete row whose creation and update times both come from the given milliseconds;
    // only name and time differ between rows, so ordering tests hinge on createdMs alone.
    LocalProxyLocal proxy(const QString &name, qint64 createdMs) {
        LocalProxyLocal row;
        row.name = name;
        row.host = QStringLiteral("10.0.0.1");
        row.port = 8080;
        row.protocol = QStringLiteral("http");
        row.authenticationMethod = QStringLiteral("credentials");
        row.createdAt = QDateTime::fromMSecsSinceEpoch(createdMs);
        row.updatedAt = QDateTime::fromMSecsSinceEpoch(createdMs);
        return row;
    }

    // Declared before db and app, so it is destroyed after them and the store's folder exists for
    // as long as the connection does.
    QTemporaryDir dir;
    std::shared_ptr<SqliteDatabase> db;
    std::unique_ptr<AppDatabase> app;
};

// The second argument lands in the row's downloadedBytes and the third in the checkpoint's
// singboxDownloadedBytes; saving the same key again overwrites both, so the one row reads 250 and
// the checkpoint 1150, not sums.
TEST_F(AppDatabaseTest, TrafficKeepsOneRowPerKeyWithTheLatestTotal) {
    test::await(app->saveProxyTraffic(QStringLiteral("guest:1"), 100, 1000));
    test::await(app->saveProxyTraffic(QStringLiteral("guest:1"), 250, 1150));
    const auto rows = test::await(app->getAllProxyTraffic());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().trafficKey, QStringLiteral("guest:1"));
    EXPECT_EQ(rows.first().downloadedBytes, 250);
    EXPECT_EQ(test::await(app->getProxyTrafficCheckpoint()),
              (ProxyTrafficCheckpointLocal{1, QStringLiteral("guest:1"), 1150}));
}

// A key differing only in case counts as new: the first row keeps its 100 bytes, the new one comes
// second, and the checkpoint now names the newer key with its value 7.
TEST_F(AppDatabaseTest, ANewKeyAddsARowAndMovesTheCheckpoint) {
    test::await(app->saveProxyTraffic(QStringLiteral("guest:1"), 100, 1000));
    test::await(app->saveProxyTraffic(QStringLiteral("Guest:1"), 5, 7));  // keys are case-sensitive
    const auto rows = test::await(app->getAllProxyTraffic());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).downloadedBytes, 100);
    EXPECT_EQ(rows.at(1).trafficKey, QStringLiteral("Guest:1"));
    EXPECT_EQ(test::await(app->getProxyTrafficCheckpoint()),
              (ProxyTrafficCheckpointLocal{1, QStringLiteral("Guest:1"), 7}));
}

// Clearing an absent checkpoint must succeed too, and clearing touches only the checkpoint, not
// the traffic rows.
TEST_F(AppDatabaseTest, ClearingTheCheckpointTwiceSucceedsAndKeepsTheCounters) {
    test::await(app->saveProxyTraffic(QStringLiteral("guest:1"), 100, 1000));
    test::await(app->clearProxyTrafficCheckpoint());
    test::await(app->clearProxyTrafficCheckpoint());
    EXPECT_EQ(test::await(app->getProxyTrafficCheckpoint()), std::nullopt);
    EXPECT_EQ(test::await(app->getAllProxyTraffic()).size(), 1);
}

TEST_F(AppDatabaseTest, AFailedCheckpointWriteLeavesTheTotalUnchanged) {
    test::await(app->saveProxyTraffic(QStringLiteral("guest:1"), 100, 1000));
    // The trigger is TEMP, so it lives only on this connection and is gone after a reopen; it
    // aborts every update of the checkpoint table.
    db->exec(
        "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON ProxyTrafficCheckpointLocal "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // This save has to update the existing checkpoint and is refused; the expectations below
    // require the traffic row to stay at 100 as well, so the counter and checkpoint writes must
    // succeed or fail together.
    EXPECT_THROW(test::await(app->saveProxyTraffic(QStringLiteral("guest:1"), 250, 1150)), DatabaseError);
    EXPECT_EQ(test::await(app->getAllProxyTraffic()).first().downloadedBytes, 100);
    EXPECT_EQ(test::await(app->getProxyTrafficCheckpoint())->singboxDownloadedBytes, 1000);
}

TEST_F(AppDatabaseTest, ProxyTypesAreReplacedPerProxyAndClearedTogether) {
    // Saving for an existing proxy id replaces its label, so id 5 ends as SOCKS5 and the list
    // holds one entry per id, expected as 5 then 9.
    test::await(app->saveProxyType(5, QStringLiteral("HTTP(S)")));
    test::await(app->saveProxyType(9, QStringLiteral("SOCKS5")));
    test::await(app->saveProxyType(5, QStringLiteral("SOCKS5")));
    EXPECT_EQ(test::await(app->getAllProxyTypes()),
              QList<ProxyLocalState>({{5, QStringLiteral("SOCKS5")}, {9, QStringLiteral("SOCKS5")}}));
    app->deleteAllProxyTypes();
    EXPECT_TRUE(test::await(app->getAllProxyTypes()).isEmpty());
}

TEST_F(AppDatabaseTest, LocalProxiesRoundTripAndComeOldestFirst) {
    auto newer = proxy(QStringLiteral("newer"), 2000);
    auto older = proxy(QStringLiteral("older"), 1000);
    older.username = QString();  // empty text stays empty text
    older.secretId = QStringLiteral("TavrinorLocalProxySecret:2");
    // saveLocalProxy returns the new id and also writes it into the passed row, which is why the
    // local rows compare equal to what is read back later.
    const qint64 newerId = app->saveLocalProxy(newer);
    const qint64 olderId = app->saveLocalProxy(older);
    EXPECT_EQ(newer.id, newerId);
    EXPECT_EQ(older.id, olderId);
    EXPECT_NE(newerId, olderId);
    // Reopening proves the rows come from the file; they were saved newest first but must come
    // back oldest first by createdAt.
    reopen();
    const auto all = app->getAllLocalProxies();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0), older);
    EXPECT_EQ(all.at(1), newer);
    EXPECT_TRUE(all.at(0).username.isEmpty());
    // Times read back are expected in local time, the same spec fromMSecsSinceEpoch gave the saved
    // rows, so the row equality above holds.
    EXPECT_EQ(all.at(0).createdAt.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(app->getLocalProxy(olderId), older);
    // An id that was never stored gives an empty optional, not an error.
    EXPECT_EQ(app->getLocalProxy(12345), std::nullopt);
}

TEST_F(AppDatabaseTest, SavingAStoredRowReplacesIt) {
    auto row = proxy(QStringLiteral("first"), 1000);
    const qint64 id = app->saveLocalProxy(row);
    row.name = QStringLiteral("renamed");
    row.publicIp = QStringLiteral("1.2.3.4");
    // The row now carries its stored id, so saving it again updates that row in place and returns
    // the same id; the list then holds only the edited version.
    EXPECT_EQ(app->saveLocalProxy(row), id);
    EXPECT_EQ(app->getAllLocalProxies(), QList<LocalProxyLocal>({row}));
}

TEST_F(AppDatabaseTest, IdsAreNeverReusedAfterDeletion) {
    auto first = proxy(QStringLiteral("a"), 1000);
    auto newest = proxy(QStringLiteral("b"), 2000);
    app->saveLocalProxy(first);
    const qint64 newestId = app->saveLocalProxy(newest);
    // The deleted row had the highest id; even after a reopen the next insert must get a larger id
    // instead of reusing it.
    EXPECT_TRUE(app->deleteLocalProxy(newestId));
    reopen();
    auto added = proxy(QStringLiteral("c"), 3000);
    EXPECT_GT(app->saveLocalProxy(added), newestId);
}

// deleteLocalProxy reports false when no row had the id, instead of throwing.
TEST_F(AppDatabaseTest, DeletingAnUnknownIdYieldsFalse) { EXPECT_FALSE(app->deleteLocalProxy(777)); }

TEST_F(AppDatabaseTest, DatabaseRefusalsReachTheCaller) {
    auto row = proxy(QStringLiteral("a"), 1000);
    // This temp trigger aborts every insert into the proxy table, standing for any refusal by
    // SQLite.
    db->exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON LocalProxyLocal BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // saveLocalProxy is synchronous and lets the DatabaseError through; the row keeps id 0 and
    // nothing is stored.
    EXPECT_THROW(app->saveLocalProxy(row), DatabaseError);
    EXPECT_EQ(row.id, 0);
    EXPECT_TRUE(app->getAllLocalProxies().isEmpty());
}

}  // namespace
