/*
 * Starts coroutines that each take a Turn on one OperationChain, hold it for a set time and log
 * their start and end. The tasks are awaited in an order other than the one they were created in,
 * so the log shows whether creation order alone decides who runs. waiting() and isBusy() are read
 * as turns queue, fail and leave.
 */
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <stdexcept>

#include "support/test_support.h"
#include "universal_app_tavrinor/vpn/operation_chain.h"

namespace {

using std::chrono::milliseconds;

// Holds a turn for `hold`, recording when it starts and ends; throws when asked.
QCoro::Task<int> step(std::shared_ptr<OperationChain> chain, QStringList *log, QString name, milliseconds hold,
                      bool fail = false) {
    // The turn lives for the whole coroutine; the failure test expects the chain to be free again
    // after the throw below.
    OperationChain::Turn turn(chain);
    co_await turn.wait();
    log->append(name + QStringLiteral(" start"));
    co_await QCoro::sleepFor(hold);
    log->append(name + QStringLiteral(" end"));
    if (fail) throw std::runtime_error("step failed");
    co_return 1;
}

TEST(OperationChainTest, TurnsRunOneAtATimeInCallOrderWhateverTheirLength) {
    auto chain = OperationChain::create();
    QStringList log;
    auto a = step(chain, &log, QStringLiteral("a"), milliseconds(40));
    auto b = step(chain, &log, QStringLiteral("b"), milliseconds(1));
    auto c = step(chain, &log, QStringLiteral("c"), milliseconds(20));
    // a holds the free chain at once, so only b and c wait.
    EXPECT_EQ(chain->waiting(), 2u);
    // Awaiting c first still gives a, b, c in the log, and b's 1 ms hold ending after a's 40 ms
    // shows that a short turn never overtakes.
    test::await(std::move(c));
    test::await(std::move(a));
    test::await(std::move(b));
    EXPECT_EQ(log, (QStringList{QStringLiteral("a start"), QStringLiteral("a end"), QStringLiteral("b start"),
                                QStringLiteral("b end"), QStringLiteral("c start"), QStringLiteral("c end")}));
    EXPECT_FALSE(chain->isBusy());
}

TEST(OperationChainTest, AFailedTurnReleasesTheChainAndTheCallerGetsItsError) {
    auto chain = OperationChain::create();
    QStringList log;
    auto failing = step(chain, &log, QStringLiteral("a"), milliseconds(5), true);
    auto next = step(chain, &log, QStringLiteral("b"), milliseconds(1));
    EXPECT_THROW(test::await(std::move(failing)), std::runtime_error);
    EXPECT_EQ(test::await(std::move(next)), 1);
    EXPECT_FALSE(chain->isBusy());
    EXPECT_EQ(chain->waiting(), 0u);
}

TEST(OperationChainTest, AFreeChainGrantsAtOnceAndAWaitingTurnCanLeave) {
    auto chain = OperationChain::create();
    {
        OperationChain::Turn held(chain);
        // await_ready is true: the turn is granted without suspending.
        EXPECT_TRUE(held.wait().await_ready());
        {
            OperationChain::Turn waiting(chain);
            EXPECT_FALSE(waiting.wait().await_ready());
            EXPECT_EQ(chain->waiting(), 1u);
        }
        EXPECT_EQ(chain->waiting(), 0u);
        EXPECT_TRUE(chain->isBusy());
    }
    EXPECT_FALSE(chain->isBusy());
}

}  // namespace
