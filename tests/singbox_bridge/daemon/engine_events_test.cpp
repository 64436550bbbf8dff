/*
 * Checks EngineEvents, through which the engine's service state, outbound groups, faults, core log
 * and traffic stats are published. publish() queues a signal emission, and listeners connected
 * with plain QObject::connect receive it only when the event loop runs. Emissions are not replayed
 * for late listeners, and they are dropped for listeners disconnected before delivery or bound to
 * a deleted context. The onListen callback is told which Stream got its first listener, and
 * start() reports every stream that has none. Destroying an EngineEvents discards what it had
 * queued.
 */
#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include "singbox_bridge/daemon/engine_events.h"
#include "support/test_support.h"

namespace {

using Stream = EngineEvents::Stream;

void drainEvents() { QCoreApplication::processEvents(); }

// A listener as the application's stores connect: a plain connection bound to a context.
template <typename T, typename Signal>
QMetaObject::Connection listen(EngineEvents &events, Signal signal, QObject *context, QList<T> &received) {
    // `received` is captured by reference, so the list must outlive the connection; deleting
    // `context` ends the connection.
    return QObject::connect(&events, signal, context, [&received](const T &value) { received.append(value); });
}

TEST(EngineEventsTest, DeliversAfterTheEmittingStepNotInsideIt) {
    EngineEvents events;
    QObject context;
    QList<ServiceState> received;
    listen(events, &EngineEvents::serviceStateChanged, &context, received);
    // Both values are queued and emitted only when the loop runs, in the order they were
    // published.
    events.publish(&EngineEvents::serviceStateChanged, ServiceState::starting);
    events.publish(&EngineEvents::serviceStateChanged, ServiceState::started);
    EXPECT_TRUE(received.isEmpty());
    drainEvents();
    EXPECT_EQ(received, (QList<ServiceState>{ServiceState::starting, ServiceState::started}));
}

TEST(EngineEventsTest, LateListenerGetsNoReplay) {
    EngineEvents events;
    QObject context;
    QStringList early, late;
    listen(events, &EngineEvents::faultOccurred, &context, early);
    events.publish(&EngineEvents::faultOccurred, QStringLiteral("before"));
    drainEvents();
    // `late` connects after "before" was already delivered, so it receives only "after".
    listen(events, &EngineEvents::faultOccurred, &context, late);
    events.publish(&EngineEvents::faultOccurred, QStringLiteral("after"));
    drainEvents();
    EXPECT_EQ(early, (QStringList{QStringLiteral("before"), QStringLiteral("after")}));
    EXPECT_EQ(late, (QStringList{QStringLiteral("after")}));
}

TEST(EngineEventsTest, DisconnectedListenerMissesPendingEvents) {
    EngineEvents events;
    QObject context;
    QList<TrafficStats> received;
    const auto connection = listen(events, &EngineEvents::trafficStatsChanged, &context, received);
    events.publish(&EngineEvents::trafficStatsChanged, TrafficStats{1, 2, 3, 4, 5, 6, 7, 8});
    // Disconnecting before delivery drops the queued stats, and trafficStats is left with no
    // listener.
    QObject::disconnect(connection);
    drainEvents();
    EXPECT_TRUE(received.isEmpty());
    EXPECT_FALSE(events.hasListener(Stream::trafficStats));
}

TEST(EngineEventsTest, EventsWithoutListenersAreDropped) {
    EngineEvents events;
    // Published with no listener, the fault is discarded rather than held for the listener that
    // connects later.
    events.publish(&EngineEvents::faultOccurred, QStringLiteral("nobody listens"));
    drainEvents();
    QObject context;
    QStringList received;
    listen(events, &EngineEvents::faultOccurred, &context, received);
    drainEvents();
    EXPECT_TRUE(received.isEmpty());
}

// `starts` records each stream that goes from no listener to one. The second serviceState
// connection adds nothing, coreLog adds its entry, and reconnecting after both serviceState
// connections are gone adds serviceState again.
TEST(EngineEventsTest, OnListenRunsWhenASignalGetsItsFirstListener) {
    EngineEvents events;
    QList<Stream> starts;
    events.setOnListen([&](Stream stream) { starts.append(stream); });
    QObject context;
    QList<ServiceState> states;
    QList<QList<LogEntry>> logs;
    const auto a = listen(events, &EngineEvents::serviceStateChanged, &context, states);
    const auto b = listen(events, &EngineEvents::serviceStateChanged, &context, states);
    listen(events, &EngineEvents::coreLogReceived, &context, logs);
    EXPECT_EQ(starts, (QList<Stream>{Stream::serviceState, Stream::coreLog}));
    QObject::disconnect(a);
    QObject::disconnect(b);
    listen(events, &EngineEvents::serviceStateChanged, &context, states);
    EXPECT_EQ(starts, (QList<Stream>{Stream::serviceState, Stream::coreLog, Stream::serviceState}));
}

TEST(EngineEventsTest, APublishedEventIsDroppedWithItsEmitter) {
    auto events = std::make_unique<EngineEvents>();
    QObject context;
    QStringList received;
    listen(*events, &EngineEvents::faultOccurred, &context, received);
    events->publish(&EngineEvents::faultOccurred, QStringLiteral("late"));
    // Destroying the emitter before the loop runs discards the queued emission, although the
    // listener's context is still alive.
    events.reset();
    drainEvents();
    EXPECT_TRUE(received.isEmpty());
}

TEST(EngineEventsTest, StartReportsEveryStreamWithoutListeners) {
    EngineEvents events;
    QList<Stream> starts;
    events.setOnListen([&](Stream stream) { starts.append(stream); });
    // With no listener connected, start() reports all five streams in this order.
    events.start();
    EXPECT_EQ(starts, (QList<Stream>{Stream::serviceState, Stream::outboundGroups, Stream::fault, Stream::coreLog,
                                     Stream::trafficStats}));
}

TEST(EngineEventsTest, ContextBoundListenerStopsWithItsContext) {
    EngineEvents events;
    QList<QList<OutboundGroup>> received;
    auto *context = new QObject();
    listen(events, &EngineEvents::outboundGroupsChanged, context, received);
    const QList<OutboundGroup> groups{OutboundGroup{QStringLiteral("proxy"), QStringLiteral("a"), {}}};
    events.publish(&EngineEvents::outboundGroupsChanged, groups);
    drainEvents();
    // Deleting the context ends its connection, so the empty list is not delivered and
    // outboundGroups has no listener left.
    delete context;
    events.publish(&EngineEvents::outboundGroupsChanged, QList<OutboundGroup>());
    drainEvents();
    EXPECT_EQ(received, QList<QList<OutboundGroup>>{groups});
    EXPECT_FALSE(events.hasListener(Stream::outboundGroups));
}

}  // namespace
