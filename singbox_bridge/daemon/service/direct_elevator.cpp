/*
 * Runs the command unelevated with no time bound. The configured exit code is read as a declined
 * prompt, and any other code is the command's own.
 */
#include "singbox_bridge/daemon/service/direct_elevator.h"

#include "singbox_bridge/daemon/service/child_process.h"

DirectElevator::DirectElevator(std::optional<int> declinedExitCode) : m_declinedExitCode(declinedExitCode) {}

QCoro::Task<ElevatedExit> DirectElevator::run(QString program, QStringList arguments) {
    const std::optional<int> declined = m_declinedExitCode;  // `this` may be gone after the wait
    const int exitCode = co_await runChildProcess(std::move(program), std::move(arguments), std::nullopt);
    // With no declined code set, the comparison never matches.
    co_return declined == exitCode ? ElevatedExit::userDeclined() : ElevatedExit::ranWith(exitCode);
}
