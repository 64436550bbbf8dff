/*
 * Runs a command elevated by building a PowerShell elevation script, launching it as one Windows
 * command line through an injectable launcher, and suspending until the launcher reports. The
 * report is posted to the Qt thread, stored in a shared Completion, and resumes the coroutine once
 * it has suspended. A start failure becomes a ProcessError, and the script's declined code becomes
 * a declined exit.
 */
#include "singbox_bridge/daemon/service/power_shell_elevator.h"

#include <coroutine>
#include <memory>
#include <utility>

#include "singbox_bridge/daemon/service/process_error.h"
#include "singbox_bridge/daemon/grpc/qt_thread_dispatcher.h"
#include "singbox_bridge/daemon/service/power_shell_script.h"

namespace {
const QString kPowerShell = QStringLiteral("powershell.exe");

// The launcher's report, handed over on the Qt thread.
struct Completion {
    std::optional<HiddenProcessResult> result;
    std::coroutine_handle<> waiter;
};

// A named awaiter with a trivial destructor (g++ 12 may destroy a temporary
// awaiter of a co_await expression twice).
struct CompletionAwaiter {
    Completion *completion;
    bool await_ready() const noexcept { return completion->result.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) noexcept { completion->waiter = handle; }
    void await_resume() const noexcept {}
};
}  // namespace

PowerShellElevator::PowerShellElevator(Launcher launcher) : m_launcher(std::move(launcher)) {}

QCoro::Task<ElevatedExit> PowerShellElevator::run(QString program, QStringList arguments) {
    const QStringList powerShellArguments =
        PowerShellScript::powerShellArguments(PowerShellScript::elevationScript(program, arguments));
    const QString line = PowerShellScript::windowsCommandLine(QStringList{kPowerShell} + powerShellArguments);
    // Shared with the launcher's callback, which may run after this call has moved on.
    auto completion = std::make_shared<Completion>();
    // The report may arrive on another thread, or before the launcher returns:
    // it always reaches the waiting coroutine through the Qt thread's queue.
    m_launcher(line.toStdU16String(), [completion](HiddenProcessResult result) {
        QtThreadDispatcher::post([completion, result = std::move(result)]() mutable {
            completion->result = std::move(result);
            // exchange clears the handle before resuming, so it is resumed at most once; with no
            // waiter yet, only the result is stored.
            if (auto waiter = std::exchange(completion->waiter, {})) waiter.resume();
        });
    });
    CompletionAwaiter awaiter{completion.get()};
    co_await awaiter;

    const HiddenProcessResult &result = *completion->result;
    if (!result.started)
        throw ProcessError(kPowerShell, powerShellArguments,
                           QStringLiteral("Failed to start process: %1").arg(QString::fromStdString(result.message)),
                           static_cast<int>(result.systemError));
    // The unsigned exit code is cast to int, so 0xFFFFFFFF from a failed wait reads as -1.
    const int exitCode = static_cast<int>(result.exitCode);
    co_return exitCode == PowerShellScript::kDeclinedExitCode ? ElevatedExit::userDeclined()
                                                              : ElevatedExit::ranWith(exitCode);
}

PowerShellElevator::Launcher PowerShellElevator::defaultLauncher() {
#ifdef Q_OS_WIN
    return &startHiddenPowerShell;
#else
    // Off Windows, the default launcher reports at once that nothing started, so run throws
    // ProcessError.
    return [](const std::u16string &, HiddenProcessDone done) {
        HiddenProcessResult result;
        result.message = "PowerShell elevation is available on Windows only";
        done(std::move(result));
    };
#endif
}
