/*
 * Taking a free mutex needs no suspension. Otherwise the coroutine's handle is queued, and unlock
 * either frees the mutex or hands the turn to the oldest waiter.
 */
#include "data/storage/preference/async_mutex.h"

#include <QMetaObject>

bool AsyncMutex::LockAwaiter::await_ready() const noexcept {
    if (m_mutex->m_locked) return false;
    m_mutex->m_locked = true;
    return true;
}

void AsyncMutex::LockAwaiter::await_suspend(std::coroutine_handle<> handle) { m_mutex->m_waiters.push_back(handle); }

void AsyncMutex::unlock() {
    if (m_waiters.empty()) {
        m_locked = false;
        return;
    }
    // The turn passes straight to the next waiter (the mutex stays locked).
    const auto next = m_waiters.front();
    m_waiters.pop_front();
    // The resume is queued on m_context, so the waiter runs on its own event-loop turn and not
    // nested inside the releasing guard's destructor.
    QMetaObject::invokeMethod(
        &m_context, [next] { next.resume(); }, Qt::QueuedConnection);
}
