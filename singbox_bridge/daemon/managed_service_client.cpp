#include "singbox_bridge/daemon/managed_service_client.h"

#include "singbox_bridge/daemon/grpc_stub_unavailable.h"
#include "singbox_bridge/daemon/grpc_unary_call.h"

using google::protobuf::Empty;

ManagedServiceClient::ManagedServiceClient(std::shared_ptr<DaemonChannel> channel) : m_stubs(std::move(channel)) {}

QCoro::Task<Empty> ManagedServiceClient::stopService(Empty request, CallOptions options) {
    daemon_pb::ManagedService::Stub *stub = m_stubs.get();
    if (!stub) throw GrpcError(grpcChannelShutDownStatus());
    auto call = GrpcUnaryCall<Empty, Empty>::run(std::move(request), std::move(options),
                                                 [stub](auto *context, auto *req, auto *resp, auto done) {
                                                     stub->async()->StopService(context, req, resp, std::move(done));
                                                 });
    co_return co_await std::move(call);
}
