#pragma once

#include <QObject>
#include <coroutine>
#include <deque>

// Lets coroutines on the UI thread take turns: `auto guard = co_await mutex.lock();`
// holds the turn until `guard` goes out of scope (also when an exception
// passes). Waiters resume in arrival order, each on a later event-loop turn.
// Waiters still queued when the mutex is destroyed are never resumed.
class AsyncMutex {
public:
    class Guard {
    public:
        explicit Guard(AsyncMutex *mutex) : m_mutex(mutex) {}
        Guard(Guard &&other) noexcept : m_mutex(std::exchange(other.m_mutex, nullptr)) {}
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;
        Guard &operator=(Guard &&) = delete;
        ~Guard() {
            if (m_mutex) m_mutex->unlock();
        }

    private:
        AsyncMutex *m_mutex;
    };

    class LockAwaiter {
    public:
        explicit LockAwaiter(AsyncMutex *mutex) : m_mutex(mutex) {}
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> handle);
        Guard await_resume() const noexcept { return Guard(m_mutex); }

    private:
        AsyncMutex *m_mutex;
    };

    LockAwaiter lock() { return LockAwaiter(this); }
    bool isLocked() const { return m_locked; }

private:
    void unlock();

    bool m_locked = false;
    std::deque<std::coroutine_handle<>> m_waiters;
    QObject m_context;  // queued resumptions die with the mutex
};
