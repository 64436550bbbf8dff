#pragma once

#include <QCoroTask>

#include "singbox_bridge/daemon/service_state.h"

class StartedServiceClient;

// The one-shot query of the engine service's state: SubscribeServiceStatus
// with a 3 s deadline, the first message taken and the stream cancelled.
// Never fails: no client, a failure, a passed deadline or a stream that ends
// without a message all read as stopped.
class ServiceStatusQuery {
public:
    static QCoro::Task<ServiceState> query(StartedServiceClient *client);
};
