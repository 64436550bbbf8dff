#pragma once

#include <QCoroTask>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

// Runs a program as an ordinary child process with its output discarded and
// waits until it ended. Yields its exit code. Throws ProcessError when it
// cannot be started, when it crashed, or when `timeout` (real time, already
// scaled by the caller) passed first; the process is killed in that case.
// Without a time-out the wait has no bound.
QCoro::Task<int> runChildProcess(QString program, QStringList arguments,
                                 std::optional<std::chrono::milliseconds> timeout);

// Ends `process` and frees it at once: kills it when it still runs and waits
// (briefly, blocking) until the system has ended it, so that no QProcess is
// left for a later event-loop turn. A process that does not end within that
// short wait (it cannot even be killed) is freed once it has ended.
void killAndDelete(QProcess *process);
