#pragma once

#include <QList>
#include <QMetaObject>
#include <QTimer>
#include <chrono>
#include <coroutine>

// Lets a coroutine await the first of several Qt events, or a time-out:
//   EventWaiter waiter(timeout);
//   waiter.watch(QObject::connect(sender, &Sender::signal, [&] { waiter.wake(); }));
//   const bool woken = co_await waiter.wait();  // false: the time-out came first
// The coroutine resumes from the event loop, never inside the emitting
// object's signal (which the coroutine may go on to destroy). Later events
// are ignored. Keep the waiter in the coroutine's frame; UI thread only.
class EventWaiter {
public:
    explicit EventWaiter(std::chrono::milliseconds timeout);
    ~EventWaiter();
    EventWaiter(const EventWaiter &) = delete;
    EventWaiter &operator=(const EventWaiter &) = delete;

    // A connection whose slot calls wake(); ended with the waiter or at the first wake.
    void watch(QMetaObject::Connection connection);
    // The awaited event happened.
    void wake() { fire(false); }

    // Trivially destructible, as awaiters in co_await expressions should be
    // with g++ 12.
    struct Awaiter {
        EventWaiter *waiter;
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
