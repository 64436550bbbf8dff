#include "singbox_bridge/daemon/started_service_client.h"

#include "singbox_bridge/daemon/grpc_stub_unavailable.h"
#include "singbox_bridge/daemon/grpc_unary_call.h"

using daemon_pb::StartedService;
using google::protobuf::Empty;

namespace {
// Opens a server stream of StartedService, or a failed one when the channel is gone.
template <typename Response, typename Request, typename Start>
GrpcServerStream<Response> openStream(StartedService::Stub *stub, Request request, const CallOptions &options,
                                      Start start) {
    if (!stub) return GrpcServerStream<Response>::failed(grpcChannelShutDownStatus());
    return GrpcServerStream<Response>::template open<Request>(
        std::move(request), options,
        [stub, start](grpc::ClientContext *context, const Request *req, grpc::ClientReadReactor<Response> *reactor) {
            start(stub->async(), context, req, reactor);
        });
}

template <typename Request, typename Start>
QCoro::Task<Empty> callUnary(StartedService::Stub *stub, Request request, CallOptions options, Start start) {
    if (!stub) throw GrpcError(grpcChannelShutDownStatus());
    auto call = GrpcUnaryCall<Request, Empty>::run(std::move(request), std::move(options),
                                                   [stub, start](grpc::ClientContext *context, const Request *req,
                                                                 Empty *resp, std::function<void(grpc::Status)> done) {
                                                       start(stub->async(), context, req, resp, std::move(done));
                                                   });
    co_return co_await std::move(call);
}
}  // namespace

StartedServiceClient::StartedServiceClient(std::shared_ptr<DaemonChannel> channel) : m_stubs(std::move(channel)) {}

GrpcServerStream<daemon_pb::ServiceStatus> StartedServiceClient::subscribeServiceStatus(Empty request,
                                                                                        const CallOptions &options) {
    return openStream<daemon_pb::ServiceStatus>(
        m_stubs.get(), std::move(request), options,
        [](auto *async, auto... args) { async->SubscribeServiceStatus(args...); });
}

GrpcServerStream<daemon_pb::Status> StartedServiceClient::subscribeStatus(daemon_pb::SubscribeStatusRequest request,
                                                                          const CallOptions &options) {
    return openStream<daemon_pb::Status>(m_stubs.get(), std::move(request), options,
                                         [](auto *async, auto... args) { async->SubscribeStatus(args...); });
}

GrpcServerStream<daemon_pb::Log> StartedServiceClient::subscribeLog(Empty request, const CallOptions &options) {
    return openStream<daemon_pb::Log>(m_stubs.get(), std::move(request), options,
                                      [](auto *async, auto... args) { async->SubscribeLog(args...); });
}

GrpcServerStream<daemon_pb::Groups> StartedServiceClient::subscribeGroups(Empty request, const CallOptions &options) {
    return openStream<daemon_pb::Groups>(m_stubs.get(), std::move(request), options,
                                         [](auto *async, auto... args) { async->SubscribeGroups(args...); });
}

QCoro::Task<Empty> StartedServiceClient::selectOutbound(daemon_pb::SelectOutboundRequest request, CallOptions options) {
    auto call = callUnary(m_stubs.get(), std::move(request), std::move(options),
                          [](auto *async, auto *context, auto *req, auto *resp, auto done) {
                              async->SelectOutbound(context, req, resp, std::move(done));
                          });
    co_return co_await std::move(call);
}

QCoro::Task<Empty> StartedServiceClient::uRLTest(daemon_pb::URLTestRequest request, CallOptions options) {
    auto call = callUnary(m_stubs.get(), std::move(request), std::move(options),
                          [](auto *async, auto *context, auto *req, auto *resp, auto done) {
                              async->URLTest(context, req, resp, std::move(done));
                          });
    co_return co_await std::move(call);
}

QCoro::Task<Empty> StartedServiceClient::closeAllConnections(Empty request, CallOptions options) {
    auto call = callUnary(m_stubs.get(), std::move(request), std::move(options),
                          [](auto *async, auto *context, auto *req, auto *resp, auto done) {
                              async->CloseAllConnections(context, req, resp, std::move(done));
                          });
    co_return co_await std::move(call);
}
