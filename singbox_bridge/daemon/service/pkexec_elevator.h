#pragma once

#include "singbox_bridge/daemon/service/elevator.h"

// Linux: runs the command through polkit's pkexec, which asks for an
// administrator's password. The program path and the arguments go to pkexec
// as an argument list, never through a shell.
class PkexecElevator : public Elevator {
public:
    // pkexec's exit code when the user dismissed the authentication dialog.
    static constexpr int kDismissedExitCode = 126;

    // `pkexecProgram`: the pkexec executable (tests substitute a stand-in).
    explicit PkexecElevator(QString pkexecProgram = QStringLiteral("pkexec"));

    QCoro::Task<ElevatedExit> run(QString program, QStringList arguments) override;

private:
    QString m_pkexec;
};
