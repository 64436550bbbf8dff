#include "singbox_bridge/daemon/service/child_process.h"

#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <memory>

#include "singbox_bridge/daemon/service/process_error.h"

QCoro::Task<int> runChildProcess(QString program, QStringList arguments,
                                 std::optional<std::chrono::milliseconds> timeout) {
    // Owned by the frame; a destroyed frame kills the process with it.
    auto process = std::make_unique<QProcess>();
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
        if (deadline.isForever()) {
            co_await qCoro(process.get(), &QProcess::stateChanged);
            continue;
        }
        const auto left = std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
        const auto changed = co_await qCoro(process.get(), &QProcess::stateChanged, left);
        if (!changed && process->state() != QProcess::NotRunning) {
            process->kill();
            throw ProcessError(program, arguments,
                               QStringLiteral("Process did not end within %1 ms").arg(timeout->count()));
        }
    }
    if (process->error() == QProcess::FailedToStart)
        throw ProcessError(program, arguments,
                           QStringLiteral("Failed to start process: %1").arg(process->errorString()));
    if (process->exitStatus() == QProcess::CrashExit)
        throw ProcessError(program, arguments, QStringLiteral("Process crashed"));
    co_return process->exitCode();
}
