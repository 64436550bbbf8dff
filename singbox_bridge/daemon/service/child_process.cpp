#include "singbox_bridge/daemon/service/child_process.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <memory>

#include "singbox_bridge/daemon/service/process_error.h"
#include "singbox_bridge/daemon/service/process_event_waiter.h"

namespace {
// A killed process is gone within milliseconds unless it is stuck in the kernel.
constexpr int kKillWaitMs = 2000;
constexpr std::chrono::milliseconds kUnboundedWaitSlice{3'600'000};

struct ProcessDeleter {
    void operator()(QProcess *process) const { killAndDelete(process); }
};
}  // namespace

void killAndDelete(QProcess *process) {
    if (!process) return;
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        if (!process->waitForFinished(kKillWaitMs)) {
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            return;
        }
    }
    delete process;
}

QCoro::Task<int> runChildProcess(QString program, QStringList arguments,
                                 std::optional<std::chrono::milliseconds> timeout) {
    // Owned by the frame; a destroyed frame kills the process with it.
    std::unique_ptr<QProcess, ProcessDeleter> process(new QProcess());
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const QDeadlineTimer deadline = timeout ? QDeadlineTimer(*timeout) : QDeadlineTimer(QDeadlineTimer::Forever);

    // Both a failed start and the end of the process leave the NotRunning
    // state behind; QProcess reports either through the event loop.
    process->start(QIODevice::ReadOnly);
    while (process->state() != QProcess::NotRunning) {
        // Without a time-out the wait goes on in long slices.
        const auto left = deadline.isForever()
                              ? kUnboundedWaitSlice
                              : std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
        ProcessEventWaiter waiter(process.get(), left);
        const bool woke = co_await waiter.wait();
        if (!woke && !deadline.isForever() && process->state() != QProcess::NotRunning)
            throw ProcessError(program, arguments,
                               QStringLiteral("Process did not end within %1 ms").arg(timeout->count()));
    }
    if (process->error() == QProcess::FailedToStart)
        throw ProcessError(program, arguments,
                           QStringLiteral("Failed to start process: %1").arg(process->errorString()));
    if (process->exitStatus() == QProcess::CrashExit)
        throw ProcessError(program, arguments, QStringLiteral("Process crashed"));
    co_return process->exitCode();
}
