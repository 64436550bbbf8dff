#pragma once

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QString>
#include <QTemporaryDir>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

#include "shared/time_scale.h"

namespace test {

namespace detail {
// QCoro::waitFor never returns when the task throws (its nested loop is never
// quit), so the exception is caught inside and rethrown by await().
struct Settled {
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<Settled> settle(QCoro::Task<T> task, std::optional<T> &result) {
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        co_return Settled{std::current_exception()};
    }
    co_return Settled{};
}

inline QCoro::Task<Settled> settleVoid(QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        co_return Settled{std::current_exception()};
    }
    co_return Settled{};
}
}  // namespace detail

// Runs a coroutine to completion on the current thread's event loop; an
// exception thrown by the task is rethrown here.
template <typename T>
T await(QCoro::Task<T> task) {
    if constexpr (std::is_void_v<T>) {
        if (auto s = QCoro::waitFor(detail::settleVoid(std::move(task))); s.error) std::rethrow_exception(s.error);
    } else {
        std::optional<T> result;
        if (auto s = QCoro::waitFor(detail::settle(std::move(task), result)); s.error) std::rethrow_exception(s.error);
        return std::move(*result);
    }
}

// Processes events until `condition` holds or `timeoutMs` (real time,
// times timeStretch(): a slow build's waits get the same room as its scaled
// timers) passes.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// The longest a test waits for a window's first frame. The software renderer
// compiles each page's shaders for that frame, which takes seconds on a
// machine busy with other builds and tests.
inline constexpr int kFirstFrameTimeoutMs = 30000;

// Processes events until the work started by spawn (on every thread) has
// ended, or `timeoutMs` (real time) passes: false then. A fixture whose
// objects start such work (the application's start-up loads, a preference
// write joining the next turn) calls it before it drops them, so that no
// coroutine is left asleep on a timer when the process ends.
bool letSpawnedWorkEnd(int timeoutMs = 10000);

// How many times longer the scaled waits of the tests are: the environment
// variable TAVRINOR_TEST_TIME_STRETCH (a number of at least 1; default 1),
// read at each call.
double timeStretch();

// Directory of the build tree (where test executables and fixtures live).
QString binaryDir();

// Sets TimeScale for the lifetime of the object (restores the old factor).
// The factor is multiplied by timeStretch(), so that a slow build (the
// sanitizer run) gives every scaled wait the same room.
class ScopedTimeScale {
public:
    explicit ScopedTimeScale(double factor) : m_old(TimeScale::factor()) {
        TimeScale::setFactor(factor * timeStretch());
    }
    ~ScopedTimeScale() { TimeScale::setFactor(m_old); }

private:
    double m_old;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QString &value);
    ~ScopedEnv();

private:
    QByteArray m_name;
    QByteArray m_old;
    bool m_wasSet;
};

// A free TCP port on 127.0.0.1 for a fake started later: below the
// ephemeral range, and claimed among the test processes of this machine
// until this process ends.
quint16 freeLocalPort();

}  // namespace test
