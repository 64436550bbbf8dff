/*
 * Picks the platform's elevator at compile time: PowerShell on Windows, pkexec on every other
 * build. Each call makes a new instance.
 */
#include "singbox_bridge/daemon/service/elevator.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "singbox_bridge/daemon/service/power_shell_elevator.h"
#else
#include "singbox_bridge/daemon/service/pkexec_elevator.h"
#endif

std::shared_ptr<Elevator> Elevator::platformDefault() {
#ifdef Q_OS_WIN
    return std::make_shared<PowerShellElevator>();
#else
    return std::make_shared<PkexecElevator>();
#endif
}
