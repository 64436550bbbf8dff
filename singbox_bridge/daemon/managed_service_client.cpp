/*
 * Issues ManagedService calls as QCoro tasks, each through callUnary with the cached stub and a
 * lambda that names the asynchronous method.
 */
#include "singbox_bridge/daemon/managed_service_client.h"

#include "singbox_bridge/daemon/grpc/grpc_unary_call.h"

using google::protobuf::Empty;

ManagedServiceClient::ManagedServiceClient(std::shared_ptr<DaemonChannel> channel) : m_stubs(std::move(channel)) {}

QCoro::Task<Empty> ManagedServiceClient::stopService(Empty request, CallOptions options) {
    // The lambda forwards whatever callUnary supplies, unchanged, to StopService.
    return callUnary<Empty>(m_stubs.get(), std::move(request), std::move(options),
                            [](auto *async, auto... args) { async->StopService(args...); });
}
