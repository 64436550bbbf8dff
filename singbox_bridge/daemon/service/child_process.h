#pragma once

#include <QCoroTask>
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
