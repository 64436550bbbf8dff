/*
 * Implements the waiter's one-shot wake-up: the constructor arms a single-shot timer, and fire
 * runs once for the first wake or the time-out, cuts every watched connection and queues the
 * coroutine's resumption on the event loop. pauseUnlessGone builds a destroyed-aware pause on it.
 */
#include "shared/event_waiter.h"
#include "shared/pause.h"

#include <QCoreApplication>

EventWaiter::EventWaiter(std::chrono::milliseconds timeout) {
    m_connections << QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(true); });
    m_timer.setSingleShot(true);
    m_timer.start(timeout);
}

EventWaiter::~EventWaiter() { disconnectAll(); }

void EventWaiter::watch(QMetaObject::Connection connection) {
    // A connection watched after firing is cut at once, since its wake would be ignored.
    if (m_fired)
        QObject::disconnect(connection);
    else
        m_connections << connection;
}

void EventWaiter::disconnectAll() {
    for (const auto &connection : std::as_const(m_connections)) QObject::disconnect(connection);
    m_connections.clear();
    m_timer.stop();
}

void EventWaiter::fire(bool timedOut) {
    if (m_fired) return;
    m_fired = true;
    m_timedOut = timedOut;
    disconnectAll();
    // With no handle the coroutine has not suspended yet, so await_ready sees m_fired and it never
    // suspends.
    if (const auto handle = m_handle)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

QCoro::Task<bool> pauseUnlessGone(const QObject *owner, std::chrono::milliseconds pause) {
    EventWaiter waiter(pause);
    waiter.watch(QObject::connect(owner, &QObject::destroyed, [&waiter] { waiter.wake(); }));
    const bool gone = co_await waiter.wait();
    // The wait yields true when destroyed fired first, so the pause returns false once the owner
    // is gone.
    co_return !gone;
}
