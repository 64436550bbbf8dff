/*
 * Forwards each StartedService call to the stub cache built on the shared daemon channel:
 * openServerStream serves the four subscriptions and callUnary the three one-shot calls. Each
 * method hands over its request, its options and a generic lambda that names the matching
 * asynchronous stub method. The helpers therefore stay the same for every RPC, and only the method
 * name differs between the bodies.
 */
#include "singbox_bridge/daemon/started_service_client.h"

#include "singbox_bridge/daemon/grpc/grpc_unary_call.h"

using google::protobuf::Empty;

StartedServiceClient::StartedServiceClient(std::shared_ptr<DaemonChannel> channel) : m_stubs(std::move(channel)) {}

GrpcServerStream<daemon_pb::ServiceStatus> StartedServiceClient::subscribeServiceStatus(Empty request,
                                                                                        const CallOptions &options) {
    // The lambda takes the async stub and whatever arguments openServerStream supplies and passes
    // them on unchanged, so the helper, not this file, decides the argument list.
    return openServerStream<daemon_pb::ServiceStatus>(
        m_stubs.get(), std::move(request), options,
        [](auto *async, auto... args) { async->SubscribeServiceStatus(args...); });
}

GrpcServerStream<daemon_pb::Status> StartedServiceClient::subscribeStatus(daemon_pb::SubscribeStatusRequest request,
                                                                          const CallOptions &options) {
    return openServerStream<daemon_pb::Status>(m_stubs.get(), std::move(request), options,
                                               [](auto *async, auto... args) { async->SubscribeStatus(args...); });
}

GrpcServerStream<daemon_pb::Log> StartedServiceClient::subscribeLog(Empty request, const CallOptions &options) {
    return openServerStream<daemon_pb::Log>(m_stubs.get(), std::move(request), options,
                                            [](auto *async, auto... args) { async->SubscribeLog(args...); });
}

GrpcServerStream<daemon_pb::Groups> StartedServiceClient::subscribeGroups(Empty request, const CallOptions &options) {
    return openServerStream<daemon_pb::Groups>(m_stubs.get(), std::move(request), options,
                                               [](auto *async, auto... args) { async->SubscribeGroups(args...); });
}

QCoro::Task<Empty> StartedServiceClient::selectOutbound(daemon_pb::SelectOutboundRequest request, CallOptions options) {
    // The reply is google.protobuf.Empty, so the task's result carries nothing beyond the call's
    // completion; the options are moved into callUnary here, while the streams take theirs by
    // const reference.
    return callUnary<Empty>(m_stubs.get(), std::move(request), std::move(options),
                            [](auto *async, auto... args) { async->SelectOutbound(args...); });
}

QCoro::Task<Empty> StartedServiceClient::uRLTest(daemon_pb::URLTestRequest request, CallOptions options) {
    return callUnary<Empty>(m_stubs.get(), std::move(request), std::move(options),
                            [](auto *async, auto... args) { async->URLTest(args...); });
}

QCoro::Task<Empty> StartedServiceClient::closeAllConnections(Empty request, CallOptions options) {
    return callUnary<Empty>(m_stubs.get(), std::move(request), std::move(options),
                            [](auto *async, auto... args) { async->CloseAllConnections(args...); });
}
