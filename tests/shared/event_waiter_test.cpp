#include <gtest/gtest.h>

#include <QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

#include "shared/event_waiter.h"
#include "shared/pause.h"
#include "support/test_support.h"

namespace {

using std::chrono::milliseconds;

class Sender : public QObject {
    Q_OBJECT
public:
    int listeners() const { return receivers(SIGNAL(ping())); }
signals:
    void ping();
};

// Awaits the sender's ping; records whether the coroutine went on inside the emit.
QCoro::Task<bool> awaitPing(Sender *sender, milliseconds timeout, const bool *emitting, bool *resumedInsideEmit) {
    EventWaiter waiter(timeout);
    waiter.watch(QObject::connect(sender, &Sender::ping, [&] { waiter.wake(); }));
    const bool woken = co_await waiter.wait();
    *resumedInsideEmit = *emitting;
    co_return woken;
}

TEST(EventWaiterTest, WakesOnTheEventFromTheEventLoop) {
    Sender sender;
    bool emitting = false;
    bool inside = true;
    auto task = awaitPing(&sender, milliseconds(5000), &emitting, &inside);
    QTimer::singleShot(10, &sender, [&] {
        emitting = true;
        emit sender.ping();
        emit sender.ping();  // later events are ignored
        emitting = false;
    });
    EXPECT_TRUE(test::await(std::move(task)));
    EXPECT_FALSE(inside);
    EXPECT_EQ(sender.listeners(), 0);  // the connection ended with the wake
}

TEST(EventWaiterTest, TheTimeOutComesFirst) {
    Sender sender;
    bool emitting = false;
    bool inside = true;
    EXPECT_FALSE(test::await(awaitPing(&sender, milliseconds(10), &emitting, &inside)));
    EXPECT_EQ(sender.listeners(), 0);
}

// A pause of an object that goes ends then, not when its timer would have
// fired (the timer of a process that ends meanwhile never fires, and the
// paused coroutine would stay behind).
TEST(EventWaiterTest, APauseEndsWhenItsOwnerGoes) {
    auto owner = std::make_unique<QObject>();
    EXPECT_TRUE(test::await(pauseUnlessGone(owner.get(), milliseconds(1))));
    auto pausing = pauseUnlessGone(owner.get(), milliseconds(600'000));
    QTimer::singleShot(10, [&] { owner.reset(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(test::await(std::move(pausing)));
    EXPECT_LT(clock.elapsed(), 60'000);
}

}  // namespace

#include "event_waiter_test.moc"
