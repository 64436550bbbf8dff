#pragma once

#include <optional>

#include "singbox_bridge/daemon/service/elevator.h"

// Runs the command as an ordinary child process, without any prompt or
// elevation: for tests and for development runs against a daemon that needs no
// administrator rights.
class DirectElevator : public Elevator {
public:
    // `declinedExitCode`: an exit code of the command that stands for a declined
    // prompt, so that tests can act one out; none: every exit code is the
    // command's own.
    explicit DirectElevator(std::optional<int> declinedExitCode = std::nullopt);

    QCoro::Task<ElevatedExit> run(QString program, QStringList arguments) override;

private:
    std::optional<int> m_declinedExitCode;
};
