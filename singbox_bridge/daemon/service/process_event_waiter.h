#pragma once

#include <QList>
#include <QMetaObject>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <coroutine>

// Awaits the next thing a child process does (output on either channel, a
// state change such as start or exit, an error) or the time-out, whichever
// comes first: `ProcessEventWaiter w(p, t); const bool woke = co_await w.wait();`
// (false when the time-out came first).
class ProcessEventWaiter {
public:
    ProcessEventWaiter(QProcess *process, std::chrono::milliseconds timeout);
    ~ProcessEventWaiter();
    ProcessEventWaiter(const ProcessEventWaiter &) = delete;
    ProcessEventWaiter &operator=(const ProcessEventWaiter &) = delete;

    // Trivially destructible, as awaiters in co_await expressions should be
    // with g++ 12.
    struct Awaiter {
        ProcessEventWaiter *waiter;
        bool await_ready() const noexcept { return waiter->m_fired; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { waiter->m_handle = handle; }
        bool await_resume() const noexcept { return !waiter->m_timedOut; }
    };
    Awaiter wait() { return Awaiter{this}; }

private:
    void fire(bool timedOut);
    void disconnectAll();

    QTimer m_timer;
    QList<QMetaObject::Connection> m_connections;
    std::coroutine_handle<> m_handle;
    bool m_fired = false;
    bool m_timedOut = false;
};
