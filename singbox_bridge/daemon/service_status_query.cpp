/*
 * Reads the engine service's state once by opening the status stream with a deadline and awaiting
 * only its first message. A missing client, any exception and an empty stream all yield stopped.
 */
#include "singbox_bridge/daemon/service_status_query.h"

#include "singbox_bridge/daemon/daemon_deadlines.h"
#include "singbox_bridge/daemon/daemon_message_mapper.h"
#include "singbox_bridge/daemon/started_service_client.h"

QCoro::Task<ServiceState> ServiceStatusQuery::query(StartedServiceClient *client) {
    if (!client) co_return ServiceState::stopped;
    auto stream = client->subscribeServiceStatus({}, CallOptions::withTimeout(DaemonDeadlines::serviceStatusQuery()));
    std::optional<daemon_pb::ServiceStatus> first;
    try {
        auto pending = stream.first();
        first = co_await std::move(pending);
    } catch (const std::exception &) {
        co_return ServiceState::stopped;
    }
    // A stream that ends before its first message leaves first empty, which also reads as stopped.
    co_return first ? DaemonMessageMapper::toServiceState(first->status()) : ServiceState::stopped;
}
