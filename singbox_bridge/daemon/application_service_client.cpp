#include "singbox_bridge/daemon/application_service_client.h"

#include "singbox_bridge/daemon/grpc_stub_unavailable.h"
#include "singbox_bridge/daemon/grpc_unary_call.h"

using google::protobuf::Empty;
using singbox_desktop::ApplicationService;
using singbox_desktop::ConfigContent;

ApplicationServiceClient::ApplicationServiceClient(std::shared_ptr<DaemonChannel> channel)
    : m_stubs(std::move(channel)) {}

QCoro::Task<Empty> ApplicationServiceClient::checkConfig(ConfigContent request, CallOptions options) {
    ApplicationService::Stub *stub = m_stubs.get();
    if (!stub) throw GrpcError(grpcChannelShutDownStatus());
    auto call = GrpcUnaryCall<ConfigContent, Empty>::run(
        std::move(request), std::move(options), [stub](auto *context, auto *req, auto *resp, auto done) {
            stub->async()->CheckConfig(context, req, resp, std::move(done));
        });
    co_return co_await std::move(call);
}
