#include "singbox_bridge/daemon/service/process_event_waiter.h"

#include <QCoreApplication>

ProcessEventWaiter::ProcessEventWaiter(QProcess *process, std::chrono::milliseconds timeout) {
    const auto wake = [this] { fire(false); };
    m_connections << QObject::connect(process, &QProcess::readyReadStandardOutput, wake)
                  << QObject::connect(process, &QProcess::readyReadStandardError, wake)
                  << QObject::connect(process, &QProcess::stateChanged, wake)
                  << QObject::connect(process, &QProcess::errorOccurred, wake)
                  << QObject::connect(process, &QObject::destroyed, wake)
                  << QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(true); });
    m_timer.setSingleShot(true);
    m_timer.start(timeout);
}

ProcessEventWaiter::~ProcessEventWaiter() { disconnectAll(); }

void ProcessEventWaiter::disconnectAll() {
    for (const auto &connection : std::as_const(m_connections)) QObject::disconnect(connection);
    m_connections.clear();
    m_timer.stop();
}

void ProcessEventWaiter::fire(bool timedOut) {
    if (m_fired) return;
    m_fired = true;
    m_timedOut = timedOut;
    disconnectAll();
    // Resumed from the event loop rather than from inside the emitting
    // object's signal, which the coroutine may go on to destroy.
    if (const auto handle = m_handle)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}
