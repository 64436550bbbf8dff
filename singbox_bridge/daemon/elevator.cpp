/*
 * Picks the elevator for the build platform: PowerShellElevator on Windows and PkexecElevator
 * elsewhere. Each call returns a new shared instance.
 */
#include "singbox_bridge/daemon/elevator.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "singbox_bridge/daemon/power_shell_elevator.h"
#else
#include "singbox_bridge/daemon/pkexec_elevator.h"
#endif

std::shared_ptr<Elevator> Elevator::platformDefault() {
#ifdef Q_OS_WIN
    return std::make_shared<PowerShellElevator>();
#else
    return std::make_shared<PkexecElevator>();
#endif
}
