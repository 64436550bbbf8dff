#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QCoroTimer>
#include <chrono>
#include <stdexcept>

#include "shared/spawn.h"
#include "support/test_gate.h"
#include "support/test_support.h"

namespace {

QStringList g_reported;
void collect(const QString &error, const QString &) { g_reported << error; }

// Waits for the gate, then ends or throws.
QCoro::Task<int> heldWork(test::Gate *gate, bool fail) {
    auto opened = qCoro(gate, &test::Gate::opened);
    co_await std::move(opened);
    if (fail) throw std::runtime_error("the held work failed");
    co_return 1;
}

class SpawnTest : public ::testing::Test {
protected:
    SpawnTest() { UncaughtErrors::setHandler(&collect); }
    ~SpawnTest() override {
        UncaughtErrors::setHandler(nullptr);
        g_reported.clear();
    }
};

}  // namespace

TEST_F(SpawnTest, WorkCountsAsRunningFromItsStartUntilItEndsAlsoWhenItThrows) {
    const int before = SpawnedWork::running();
    for (const bool fail : {false, true}) {
        test::Gate gate;
        spawn(heldWork(&gate, fail));
        EXPECT_EQ(SpawnedWork::running(), before + 1) << fail;
        gate.open();  // the held work goes on in a later turn of the event loop
        EXPECT_TRUE(test::waitUntil([&] { return SpawnedWork::running() == before; })) << fail;
    }
    EXPECT_EQ(g_reported, QStringList{QStringLiteral("the held work failed")});

    // Work that ends before spawn returns is never counted as running.
    spawn([]() -> QCoro::Task<void> { co_return; }());
    EXPECT_EQ(SpawnedWork::running(), before);
}

TEST_F(SpawnTest, ATearDownLetsTheWorkAsleepOnATimerEnd) {
    bool ended = false;
    spawn([](bool *done) -> QCoro::Task<void> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        *done = true;
    }(&ended));
    EXPECT_FALSE(ended);
    EXPECT_TRUE(test::letSpawnedWorkEnd());
    EXPECT_TRUE(ended);
    EXPECT_EQ(SpawnedWork::running(), 0);

    // Work that never ends: the wait gives up after its bound.
    test::Gate gate;
    spawn(heldWork(&gate, false));
    EXPECT_FALSE(test::letSpawnedWorkEnd(50));
    gate.open();
    EXPECT_TRUE(test::letSpawnedWorkEnd());
}

namespace {

// The tests' waits in real time (the first frame of a screenshot test among
// them) get the room that the slow builds give their scaled timers: the
// sanitizer run sets the stretch.
TEST(TestWaits, AWaitLastsItsTimeOutTimesTheStretch) {
    for (const double stretch : {1.0, 3.0}) {
        test::ScopedEnv env("TAVRINOR_TEST_TIME_STRETCH", QString::number(stretch));
        EXPECT_EQ(test::timeStretch(), stretch);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(test::waitUntil([] { return false; }, 100));
        EXPECT_GE(timer.elapsed(), qint64(100 * stretch)) << stretch;
        // A condition met within the stretched time counts.
        timer.restart();
        EXPECT_TRUE(test::waitUntil([&] { return timer.elapsed() >= qint64(60 * stretch); }, 100)) << stretch;
    }
}

}  // namespace
