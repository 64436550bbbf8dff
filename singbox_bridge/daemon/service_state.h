#pragma once

#include <QString>

// State of the engine service, as the proxy core client reports it.
enum class ServiceState { stopped, starting, started, stopping };

// "ServiceState.started"
QString serviceStateName(ServiceState state);
