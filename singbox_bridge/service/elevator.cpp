/*
 * Chooses at build time how repairs elevate: PowerShellElevator on Windows, PkexecElevator
 * elsewhere, a fresh shared instance on each call.
 */
#include "singbox_bridge/service/elevator.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "singbox_bridge/service/power_shell_elevator.h"
#else
#include "singbox_bridge/service/pkexec_elevator.h"
#endif

std::shared_ptr<Elevator> Elevator::platformDefault() {
#ifdef Q_OS_WIN
    return std::make_shared<PowerShellElevator>();
#else
    return std::make_shared<PkexecElevator>();
#endif
}
