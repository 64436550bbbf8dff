/*
 * Wakes the inherited EventWaiter on output, a state change, an error or the destruction of the
 * process, so a waiter never sleeps until its time-out on a deleted process.
 */
#include "singbox_bridge/daemon/service/process_event_waiter.h"

ProcessEventWaiter::ProcessEventWaiter(QProcess *process, std::chrono::milliseconds timeout) : EventWaiter(timeout) {
    const auto onEvent = [this] { wake(); };
    watch(QObject::connect(process, &QProcess::readyReadStandardOutput, onEvent));
    watch(QObject::connect(process, &QProcess::readyReadStandardError, onEvent));
    watch(QObject::connect(process, &QProcess::stateChanged, onEvent));
    watch(QObject::connect(process, &QProcess::errorOccurred, onEvent));
    watch(QObject::connect(process, &QObject::destroyed, onEvent));
}
