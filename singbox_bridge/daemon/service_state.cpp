/*
 * Maps each ServiceState to its "ServiceState.<name>" text. A value outside the four enumerators
 * falls out of the switch and reads as stopped.
 */
#include "singbox_bridge/daemon/service_state.h"

QString serviceStateName(ServiceState state) {
    switch (state) {
        case ServiceState::stopped:
            return QStringLiteral("ServiceState.stopped");
        case ServiceState::starting:
            return QStringLiteral("ServiceState.starting");
        case ServiceState::started:
            return QStringLiteral("ServiceState.started");
        case ServiceState::stopping:
            return QStringLiteral("ServiceState.stopping");
    }
    return QStringLiteral("ServiceState.stopped");
}
