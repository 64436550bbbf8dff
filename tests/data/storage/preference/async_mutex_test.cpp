/*
 * Checks that AsyncMutex lets coroutine sections run one at a time, in the order they asked for
 * the lock, and that a section ending in an exception still lets the next one in.
 */
#include "data/storage/preference/async_mutex.h"

#include <QCoroTimer>
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

QCoro::Task<void> section(AsyncMutex &mutex, QStringList &journal, QString name) {
    // The guard stays alive in a local until the coroutine finishes, by return or by throw. The
    // sleep between "in" and "out" would let a later section slip in if the lock did not hold.
    const auto turn = co_await mutex.lock();
    journal.append(name + QStringLiteral(" in"));
    co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    journal.append(name + QStringLiteral(" out"));
}

QCoro::Task<void> failingSection(AsyncMutex &mutex) {
    const auto turn = co_await mutex.lock();
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw std::runtime_error("boom");
}

TEST(AsyncMutexTest, SectionsRunOneAfterAnotherInArrivalOrder) {
    AsyncMutex mutex;
    QStringList journal;
    auto a = section(mutex, journal, QStringLiteral("a"));
    auto b = section(mutex, journal, QStringLiteral("b"));
    auto c = section(mutex, journal, QStringLiteral("c"));
    // All three sections are started before any is awaited, so b and c already wait on the lock
    // while a sleeps. The journal can only be in arrival order if each waits for the one before.
    test::await(std::move(a));
    test::await(std::move(b));
    test::await(std::move(c));
    EXPECT_EQ(journal, QStringList({"a in", "a out", "b in", "b out", "c in", "c out"}));
    EXPECT_FALSE(mutex.isLocked());
}

TEST(AsyncMutexTest, AnExceptionReleasesTheTurn) {
    AsyncMutex mutex;
    QStringList journal;
    auto failing = failingSection(mutex);
    auto next = section(mutex, journal, QStringLiteral("next"));
    // The exception comes out when the failing task is awaited, yet "next" still gets its turn, so
    // the guard must be given back while the exception unwinds.
    EXPECT_THROW(test::await(std::move(failing)), std::runtime_error);
    test::await(std::move(next));
    EXPECT_EQ(journal, QStringList({"next in", "next out"}));
    EXPECT_FALSE(mutex.isLocked());
}

}  // namespace
