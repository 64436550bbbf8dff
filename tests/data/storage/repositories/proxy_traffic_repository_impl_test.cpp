/*
 * Checks ProxyTrafficRepositoryImpl on the real database. save writes a checkpoint and a traffic
 * counter together, and a later save replaces the checkpoint as well as the counter for the same
 * key. Clearing the checkpoint keeps the counters, also across a reopen.
 */
#include "data/storage/repositories/proxy_traffic_repository_impl.h"

#include "data/storage/repositories/local_storage_fixture.h"
#include "support/test_support.h"

namespace {

class ProxyTrafficRepositoryTest : public LocalStorageFixture {};

TEST_F(ProxyTrafficRepositoryTest, SaveStoresTheCheckpointUnderTheTrafficKey) {
    ProxyTrafficRepositoryImpl repository(database);
    // The first argument is the checkpoint and the second the counter, and their keys need not
    // match.
    test::await(repository.save({QStringLiteral("guest:9"), 500}, {QStringLiteral("guest:1"), 100}));
    test::await(repository.save({QStringLiteral("guest:1"), 650}, {QStringLiteral("guest:1"), 250}));
    // The counter for guest:1 holds 250, the later value rather than 100 plus 250, so save
    // overwrites instead of adding.
    EXPECT_EQ(test::await(repository.fetchAll()), QList<ProxyTrafficModel>({{QStringLiteral("guest:1"), 250}}));
    EXPECT_EQ(test::await(repository.fetchCheckpoint()), (ProxyTrafficCheckpointModel{QStringLiteral("guest:1"), 650}));
}

TEST_F(ProxyTrafficRepositoryTest, ClearingTheCheckpointLeavesTheCounters) {
    ProxyTrafficRepositoryImpl repository(database);
    test::await(repository.save({QStringLiteral("guest:1"), 5}, {QStringLiteral("guest:1"), 1}));
    test::await(repository.save({QStringLiteral("guest:2"), 6}, {QStringLiteral("guest:2"), 2}));
    test::await(repository.clearCheckpoint());
    EXPECT_EQ(test::await(repository.fetchCheckpoint()), std::nullopt);
    EXPECT_EQ(test::await(repository.fetchAll()).size(), 2);
    reopen();
    // A new repository over the reopened database still finds both counters, so they are
    // persisted.
    EXPECT_EQ(test::await(ProxyTrafficRepositoryImpl(database).fetchAll()).size(), 2);
}

}  // namespace
