#include "singbox_bridge/daemon/service/pkexec_elevator.h"

#include "singbox_bridge/daemon/service/child_process.h"

PkexecElevator::PkexecElevator(QString pkexecProgram) : m_pkexec(std::move(pkexecProgram)) {}

QCoro::Task<ElevatedExit> PkexecElevator::run(QString program, QStringList arguments) {
    // The program is an absolute path (pkexec would look a bare name up in PATH).
    QStringList pkexecArguments{program};
    pkexecArguments += arguments;
    const int exitCode = co_await runChildProcess(m_pkexec, pkexecArguments, std::nullopt);
    co_return exitCode == kDismissedExitCode ? ElevatedExit::userDeclined() : ElevatedExit::ranWith(exitCode);
}
