#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>

// Where an exception that escaped fire-and-forget work ends up. By default it
// is logged as "Uncaught exception"; the application's error guard installs
// its own handler at start-up (log, then crash-report hook) and removes it at
// shutdown.
namespace UncaughtErrors {
using Handler = void (*)(const QString &error, const QString &stackTrace);
void setHandler(Handler handler);  // nullptr: back to the default
Handler handler();
void report(const QString &error, const QString &stackTrace = {});
// The text of the exception being handled (call inside a catch block).
QString describeCurrentException();
}  // namespace UncaughtErrors

// The fire-and-forget work of this process that has not ended yet. Whoever
// ends a run early (a test's tear-down) can let that work finish before it
// drops the objects the work still uses.
namespace SpawnedWork {
int running();  // tasks started by spawn that have not ended, on every thread

// Counts one task from its start until its frame goes.
class Running {
public:
    Running();
    ~Running();
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
};
}  // namespace SpawnedWork

// Fire-and-forget: keeps the task running to its end and hands an exception
// that escapes it to UncaughtErrors::report instead of terminating the process.
template <typename T>
void spawn(QCoro::Task<T> task) {
    [](QCoro::Task<T> t) -> QCoro::Task<void> {
        const SpawnedWork::Running running;
        try {
            co_await std::move(t);
        } catch (...) {
            UncaughtErrors::report(UncaughtErrors::describeCurrentException());
        }
    }(std::move(task));
}

// Runs `task` to its end and reports an exception that escapes it as spawn
// does, but can be awaited: loads started together and awaited one after
// another all run to their end even when one of them throws.
template <typename T>
QCoro::Task<void> settled(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        UncaughtErrors::report(UncaughtErrors::describeCurrentException());
    }
}
