#include "singbox_bridge/daemon/control_service_client.h"

#include "singbox_bridge/daemon/grpc_stub_unavailable.h"
#include "singbox_bridge/daemon/grpc_unary_call.h"

using google::protobuf::Empty;
using singbox_desktop::ControlService;
using singbox_desktop::DaemonInfo;
using singbox_desktop::StartServiceRequest;

ControlServiceClient::ControlServiceClient(std::shared_ptr<DaemonChannel> channel) : m_stubs(std::move(channel)) {}

QCoro::Task<Empty> ControlServiceClient::startService(StartServiceRequest request, CallOptions options) {
    ControlService::Stub *stub = m_stubs.get();
    if (!stub) throw GrpcError(grpcChannelShutDownStatus());
    auto call = GrpcUnaryCall<StartServiceRequest, Empty>::run(
        std::move(request), std::move(options), [stub](auto *context, auto *req, auto *resp, auto done) {
            stub->async()->StartService(context, req, resp, std::move(done));
        });
    co_return co_await std::move(call);
}

QCoro::Task<DaemonInfo> ControlServiceClient::getDaemonInfo(Empty request, CallOptions options) {
    ControlService::Stub *stub = m_stubs.get();
    if (!stub) throw GrpcError(grpcChannelShutDownStatus());
    auto call = GrpcUnaryCall<Empty, DaemonInfo>::run(
        std::move(request), std::move(options), [stub](auto *context, auto *req, auto *resp, auto done) {
            stub->async()->GetDaemonInfo(context, req, resp, std::move(done));
        });
    co_return co_await std::move(call);
}
