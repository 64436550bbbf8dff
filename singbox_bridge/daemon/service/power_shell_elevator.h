#pragma once

#include <functional>
#include <string>

#include "singbox_bridge/daemon/service/elevator.h"
#include "singbox_bridge/daemon/service/hidden_process.h"

// Windows: raises the UAC prompt through a hidden PowerShell that starts the
// command with the "runas" verb (see PowerShellScript). Exit code 1223 of the
// script means the user declined; 1224 that starting failed otherwise, which
// reaches the caller as that exit code.
class PowerShellElevator : public Elevator {
public:
    // Starts PowerShell with a complete Windows command line and reports its
    // end, from any thread. The default is startHiddenPowerShell (Windows only);
    // tests on other platforms hand in a stand-in.
    using Launcher = std::function<void(const std::u16string &commandLine, HiddenProcessDone done)>;

    explicit PowerShellElevator(Launcher launcher = defaultLauncher());

    QCoro::Task<ElevatedExit> run(QString program, QStringList arguments) override;

    static Launcher defaultLauncher();

private:
    Launcher m_launcher;
};
