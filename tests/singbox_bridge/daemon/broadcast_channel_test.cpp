/*
 * Checks BroadcastChannel's delivery rules. add() only queues a value, and listeners see it once
 * the Qt event loop runs. A listener that subscribes before delivery but after add() gets nothing
 * of that value. Cancelled or context-bound listeners stop receiving, and values added with no
 * listener are lost. The onListen hook runs each time the channel goes from no listener to one.
 * Every test drives the loop by hand through drainEvents.
 */
#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include "singbox_bridge/daemon/broadcast_channel.h"
#include "support/test_support.h"

namespace {

// One pass runs the posted deliveries, because each test calls it only after adding the values it
// expects.
void drainEvents() { QCoreApplication::processEvents(); }

TEST(BroadcastChannelTest, DeliversAfterTheEmittingStepNotInsideIt) {
    BroadcastChannel<int> channel;
    QList<int> received;
    auto subscription = channel.stream().listen([&](const int &value) { received.append(value); });
    channel.add(1);
    channel.add(2);
    // Nothing is delivered inside add(), even with a listener already attached; both values wait
    // for the loop.
    EXPECT_TRUE(received.isEmpty());
    drainEvents();
    EXPECT_EQ(received, (QList<int>{1, 2}));
}

// "before" is queued while only `first` exists, so `late` never gets it, even though delivery
// happens after `late` subscribes.
TEST(BroadcastChannelTest, LateListenerGetsNoReplay) {
    BroadcastChannel<QString> channel;
    QStringList early, late;
    auto first = channel.stream().listen([&](const QString &value) { early.append(value); });
    channel.add(QStringLiteral("before"));
    // Subscribed after the event was added, even though it is not delivered yet.
    auto second = channel.stream().listen([&](const QString &value) { late.append(value); });
    drainEvents();
    channel.add(QStringLiteral("after"));
    drainEvents();
    EXPECT_EQ(early, (QStringList{QStringLiteral("before"), QStringLiteral("after")}));
    EXPECT_EQ(late, (QStringList{QStringLiteral("after")}));
}

TEST(BroadcastChannelTest, CancelledListenerMissesPendingEvents) {
    BroadcastChannel<int> channel;
    int calls = 0;
    auto subscription = channel.stream().listen([&](const int &) { ++calls; });
    channel.add(7);
    // Cancelling between add() and delivery drops the queued 7 for this listener and leaves the
    // channel with no listener.
    subscription.cancel();
    drainEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(channel.hasListener());
}

TEST(BroadcastChannelTest, EventsWithoutListenersAreDropped) {
    BroadcastChannel<int> channel;
    // With no listener attached, 1 is discarded, not kept for a later subscriber.
    channel.add(1);
    drainEvents();
    int calls = 0;
    auto subscription = channel.stream().listen([&](const int &) { ++calls; });
    drainEvents();
    EXPECT_EQ(calls, 0);
}

TEST(BroadcastChannelTest, OnListenRunsWhenTheFirstListenerArrives) {
    BroadcastChannel<int> channel;
    int starts = 0;
    // `starts` counts changes from no listener to one: a then b gives 1, and c after both are
    // cancelled gives 2.
    channel.setOnListen([&] { ++starts; });
    auto a = channel.stream().listen([](const int &) {});
    auto b = channel.stream().listen([](const int &) {});
    EXPECT_EQ(starts, 1);
    a.cancel();
    b.cancel();
    auto c = channel.stream().listen([](const int &) {});
    EXPECT_EQ(starts, 2);
}

TEST(BroadcastChannelTest, ContextBoundListenerStopsWithItsContext) {
    BroadcastChannel<int> channel;
    QList<int> received;
    auto *context = new QObject();
    channel.stream().listen(context, [&](const int &value) { received.append(value); });
    channel.add(1);
    drainEvents();
    // Deleting the context removes its listener, so 2 is never delivered and the channel has no
    // listener left.
    delete context;
    channel.add(2);
    drainEvents();
    EXPECT_EQ(received, (QList<int>{1}));
    EXPECT_FALSE(channel.hasListener());
}

}  // namespace
