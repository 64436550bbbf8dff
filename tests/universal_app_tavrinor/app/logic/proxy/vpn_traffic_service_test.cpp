/*
 * Tests VpnTrafficService, which turns the engine's running download totals into byte counts per
 * proxy key, over the real traffic repository on a temporary database. FakeTrafficSource holds a
 * total and rate set by the test, returns them after a 5 ms sleep, and pushes reports on
 * trafficStatsChanged. The tests check how the growth between reports is added, and how a stored
 * checkpoint (a key with the last engine total) carries counts across a reopen. They also cover
 * remote keys, stop and start issued together, switching, failed reads and dispose.
 */
#include "universal_app_tavrinor/app/logic/proxy/vpn_traffic_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <QCoroTimer>
#include <memory>
#include <stdexcept>

#include "data/storage/database/app_database.h"
#include "data/storage/database/local_store_module.h"
#include "data/storage/repositories/proxy_traffic_repository_impl.h"
#include "support/test_support.h"

namespace {

// The facade as traffic accounting sees it: an engine total and rate set by
// the test, read back a moment later (so operations started together would
// interleave at every read), and reports pushed by the test.
class FakeTrafficSource : public VpnTrafficSource {
public:
    // Returned by getTrafficStats and replaced by report.
    VpnTrafficStats current;
    // Makes each read throw once its sleep is over.
    bool failReads = false;
    // Counts calls to initialize, one for each time the service initializes against this source.
    int initializations = 0;

    QCoro::Task<void> initialize() override {
        ++initializations;
        co_return;
    }
    QCoro::Task<VpnTrafficStats> getTrafficStats() override {
        // The sleep lets operations started together interleave at the read.
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (failReads) throw std::runtime_error("engine unreachable");
        co_return current;
    }
    void report(qint64 total, qint64 rate = 0) {
        // Sets the state first, so a read made after the report returns the same total.
        current = {total, rate};
        emit trafficStatsChanged(current);
    }
};

const QString kGuest3 = ProxyTrafficKey::guest(3);
const QString kGuest4 = ProxyTrafficKey::guest(4);

// A service over the real traffic repository on a temporary database file;
// reopen() stands for a restart of the application.
class VpnTrafficServiceTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }

    // Releases the service, then the repository, then the database before opening the same
    // directory again, so the data written before is read back as if after a restart.
    void reopen() {
        service.reset();
        repository.reset();
        database.reset();
        database = std::make_shared<AppDatabase>(test::await(LocalStoreModule::provideStore(dir.path())));
        repository = std::make_shared<ProxyTrafficRepositoryImpl>(database);
        service = std::make_unique<VpnTrafficService>(
            VpnTrafficService::UseCases{std::make_shared<FetchProxyTrafficUseCase>(repository),
                                        std::make_shared<FetchProxyTrafficCheckpointUseCase>(repository),
                                        std::make_shared<SaveProxyTrafficUseCase>(repository),
                                        std::make_shared<ClearProxyTrafficCheckpointUseCase>(repository)});
    }

    void start(const QString &key) { test::await(service->startTracking(key, &engine)); }
    // Local proxy 3 tracked from an engine total of 0 to 1,000, stored at background.
    void trackGuest3To1000AndFlush() {
        // The engine total starts at 0, so the report of 1,000 adds 1,000 to guest 3.
        engine.current = {0, 0};
        start(kGuest3);
        engine.report(1000);
        test::await(service->flush(&engine));
    }
    std::optional<ProxyTrafficCheckpointModel> storedCheckpoint() { return test::await(repository->fetchCheckpoint()); }
    QList<ProxyTrafficModel> storedCounts() { return test::await(repository->fetchAll()); }

    QTemporaryDir dir;
    FakeTrafficSource engine;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<ProxyTrafficRepositoryImpl> repository;
    std::unique_ptr<VpnTrafficService> service;
};

// Tracking starts at a total of 100. 250 adds 150, giving 150. 250 again adds nothing. 40 is below
// the last total, so it counts as a restarted engine and all 40 is added, giving 190. 90 adds 50,
// giving 240. The rate follows each report, here total/10.
TEST_F(VpnTrafficServiceTest, ReportsAddTheGrowthAndARestartedEngineCountsWhole) {
    engine.current = {100, 7};
    start(kGuest3);
    EXPECT_EQ(service->downloadRate(), 7);
    EXPECT_EQ(service->activeKey(), kGuest3);

    // 250 (+150), 250 (+0), 40 (restarted: +40), 90 (+50).
    const QList<std::pair<qint64, qint64>> steps{{250, 150}, {250, 150}, {40, 190}, {90, 240}};
    for (const auto &[total, expected] : steps) {
        engine.report(total, total / 10);
        EXPECT_EQ(service->downloadedBytes(kGuest3), expected) << total;
        EXPECT_EQ(service->downloadRate(), total / 10);
    }
    EXPECT_EQ(service->downloadedBytes(kGuest4), 0);
    EXPECT_EQ(service->downloadedByKey(), (VpnTrafficService::TrafficByKey{{kGuest3, 240}}));
    // Nothing is written on a report.
    EXPECT_TRUE(storedCounts().isEmpty());
}

TEST_F(VpnTrafficServiceTest, CheckpointStoredAtBackgroundCountsTheBytesOfTheClosedTimeAfterARestart) {
    trackGuest3To1000AndFlush();
    // The flush stores both the count and a checkpoint holding the engine total it ended at.
    EXPECT_EQ(storedCheckpoint(), (ProxyTrafficCheckpointModel{kGuest3, 1000}));
    EXPECT_EQ(storedCounts(), (QList<ProxyTrafficModel>{{kGuest3, 1000}}));

    // Closed while the engine went on to 1,500.
    reopen();
    engine.current = {1500, 0};
    test::await(service->initialize(&engine));
    // Initialize loads the stored count of 1,000 before tracking starts.
    EXPECT_EQ(service->downloadedBytes(kGuest3), 1000);
    start(kGuest3);
    // The checkpoint names the same key and a total of 1,000, so the engine's move to 1,500 while
    // the app was closed adds 500.
    EXPECT_EQ(service->downloadedBytes(kGuest3), 1500);
    EXPECT_EQ(service->downloadedBytes(kGuest4), 0);
    // Stopping writes the final count, removes the checkpoint and sets the rate to 0.
    test::await(service->stopTracking(&engine));
    EXPECT_EQ(storedCounts(), (QList<ProxyTrafficModel>{{kGuest3, 1500}}));
    EXPECT_FALSE(storedCheckpoint());
    EXPECT_EQ(service->downloadRate(), 0);
}

TEST_F(VpnTrafficServiceTest, AnotherProxyAfterTheRestartAddsNothingToEither) {
    trackGuest3To1000AndFlush();

    reopen();
    engine.current = {1500, 0};
    // The checkpoint belongs to guest 3, so tracking guest 4 adds nothing for the closed time and
    // starts from 1,500; the report of 1,600 adds 100.
    start(kGuest4);
    engine.report(1600);
    EXPECT_EQ(service->downloadedBytes(kGuest3), 1000);
    EXPECT_EQ(service->downloadedBytes(kGuest4), 100);
}

TEST_F(VpnTrafficServiceTest, AZeroReadingWhileTheReportStreamRestartsCountsNothingTwice) {
    trackGuest3To1000AndFlush();

    reopen();
    engine.current = {0, 0};  // no report seen yet
    start(kGuest3);
    engine.report(1500);
    EXPECT_EQ(service->downloadedBytes(kGuest3), 1500);  // 1,000 + 500, not 1,000 + 1,500
    // A zero read at the flush is not taken for a restart. The next report of 1,700 adds only 200
    // on top of 1,500.
    engine.current = {0, 0};
    test::await(service->flush(&engine));
    engine.report(1700);
    EXPECT_EQ(service->downloadedBytes(kGuest3), 1700);
}

TEST_F(VpnTrafficServiceTest, ARemoteKeyClearsTheStoredCheckpointAndCountsNothing) {
    trackGuest3To1000AndFlush();
    ASSERT_TRUE(storedCheckpoint());

    engine.current = {1200, 3};
    // Starting with a remote key removes the stored checkpoint and leaves no active key. Reports
    // still set the rate but add nothing to any count.
    start(ProxyTrafficKey::remote(9));
    EXPECT_FALSE(storedCheckpoint());
    EXPECT_FALSE(service->activeKey());
    engine.report(2000, 11);
    EXPECT_EQ(service->downloadRate(), 11);
    EXPECT_EQ(service->downloadedBytes(ProxyTrafficKey::remote(9)), 0);
    EXPECT_EQ(service->downloadedBytes(kGuest3), 1000);
}

TEST_F(VpnTrafficServiceTest, AStoredCheckpointOfARemoteKeyIsDeletedAtTheFirstInitialize) {
    // The second argument of save is the checkpoint. Each save replaces it, so it ends with the
    // remote key, while both counts stay stored.
    test::await(repository->save({ProxyTrafficKey::remote(5), 900}, {ProxyTrafficKey::remote(5), 900}));
    test::await(repository->save({kGuest3, 10}, {kGuest3, 10}));  // the count stays, the checkpoint is replaced
    test::await(repository->save({ProxyTrafficKey::remote(5), 900}, {ProxyTrafficKey::remote(5), 900}));
    test::await(service->initialize(&engine));
    EXPECT_FALSE(storedCheckpoint());
    // After initialize, the remote checkpoint is deleted and only the guest count appears.
    EXPECT_EQ(service->downloadedByKey(), (VpnTrafficService::TrafficByKey{{kGuest3, 10}}));
    // Once: a second initialize reads nothing again and subscribes once.
    test::await(service->initialize(&engine));
    EXPECT_EQ(engine.initializations, 2);
}

TEST_F(VpnTrafficServiceTest, StopAndTheNextStartBackToBackKeepTheNewKeyAndCountNothingTwice) {
    engine.current = {100, 0};
    start(kGuest3);
    engine.report(300);

    // The proxy store does not wait for the stop before the next connect's start.
    engine.current = {500, 0};
    auto stopping = service->stopTracking(&engine);
    auto starting = service->startTracking(kGuest4, &engine);
    test::await(std::move(stopping));
    test::await(std::move(starting));

    EXPECT_EQ(service->activeKey(), kGuest4);
    EXPECT_EQ(service->downloadedBytes(kGuest3), 400);
    EXPECT_EQ(service->downloadedBytes(kGuest4), 0);
    engine.report(650);
    // The report of 650 adds 150 to guest 4 only.
    EXPECT_EQ(service->downloadedBytes(kGuest4), 150);
    EXPECT_EQ(service->downloadedBytes(kGuest3), 400);
    test::await(service->flush(&engine));
    EXPECT_EQ(storedCheckpoint(), (ProxyTrafficCheckpointModel{kGuest4, 650}));
    EXPECT_EQ(storedCounts(), (QList<ProxyTrafficModel>{{kGuest3, 400}, {kGuest4, 150}}));
}

TEST_F(VpnTrafficServiceTest, SwitchFlushesTheOldKeyAndPersistsTheNewCheckpointAtOnce) {
    engine.current = {100, 0};
    start(kGuest3);
    engine.current = {160, 0};
    // The switch reads 160: guest 3 gets 60, guest 4 is written with 0, and the checkpoint moves
    // to guest 4 at 160, all without waiting for a flush.
    test::await(service->switchProxy(kGuest4, &engine));
    EXPECT_EQ(service->activeKey(), kGuest4);
    EXPECT_EQ(storedCheckpoint(), (ProxyTrafficCheckpointModel{kGuest4, 160}));
    EXPECT_EQ(storedCounts(), (QList<ProxyTrafficModel>{{kGuest3, 60}, {kGuest4, 0}}));
}

TEST_F(VpnTrafficServiceTest, AFailedEngineReadStillPersistsAndDisposeEndsTheSubscription) {
    engine.current = {0, 0};
    start(kGuest3);
    engine.report(70);
    engine.failReads = true;
    // The read fails, yet the flush still writes the count of 70 from the last report.
    test::await(service->flush(&engine));
    EXPECT_EQ(storedCounts(), (QList<ProxyTrafficModel>{{kGuest3, 70}}));

    engine.failReads = false;
    test::await(service->dispose(&engine));
    // After dispose, reports no longer reach the service.
    engine.report(500);
    EXPECT_EQ(service->downloadedBytes(kGuest3), 70);
    // The counts and the tracking stay; a later initialize subscribes again,
    // and the next report adds the growth since the last total seen (70).
    test::await(service->initialize(&engine));
    engine.report(600);
    // Growth since the last total seen, 70: the report of 600 adds 530 to the 70, giving 600.
    EXPECT_EQ(service->downloadedBytes(kGuest3), 600);
}

TEST_F(VpnTrafficServiceTest, ChangesReachBindingsAsOneUpdatePerReport) {
    engine.current = {0, 0};
    start(kGuest3);
    int notifications = 0;
    // The notifier counts changes to downloadedByKey. 10 adds 10 and notifies. The repeated 10
    // adds nothing. 25 adds 15 and notifies, giving 2.
    QPropertyNotifier notifier = service->bindableDownloadedByKey().addNotifier([&] { ++notifications; });
    engine.report(10);
    engine.report(10);  // no growth, no notification
    engine.report(25);
    EXPECT_EQ(notifications, 2);
}

}  // namespace
