#pragma once

#include <QProcess>
#include <chrono>

#include "shared/event_waiter.h"

// Awaits the next thing a child process does (output on either channel, a
// state change such as start or exit, an error) or the time-out, whichever
// comes first: `ProcessEventWaiter w(p, t); const bool woke = co_await w.wait();`
// (false when the time-out came first).
class ProcessEventWaiter : public EventWaiter {
public:
    ProcessEventWaiter(QProcess *process, std::chrono::milliseconds timeout);
};
