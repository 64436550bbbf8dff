/*
 * Sends StartService and GetDaemonInfo calls to the daemon's ControlService through callUnary,
 * using a stub cache built on the shared channel. The first call returns Empty and the second
 * DaemonInfo.
 */
#include "singbox_bridge/daemon/control_service_client.h"

#include "singbox_bridge/daemon/grpc/grpc_unary_call.h"

using google::protobuf::Empty;
using singbox_desktop::DaemonInfo;
using singbox_desktop::StartServiceRequest;

ControlServiceClient::ControlServiceClient(std::shared_ptr<DaemonChannel> channel) : m_stubs(std::move(channel)) {}

QCoro::Task<Empty> ControlServiceClient::startService(StartServiceRequest request, CallOptions options) {
    return callUnary<Empty>(m_stubs.get(), std::move(request), std::move(options),
                            [](auto *async, auto... args) { async->StartService(args...); });
}

// Each call gets its own lambda that names the stub method callUnary should invoke.
QCoro::Task<DaemonInfo> ControlServiceClient::getDaemonInfo(Empty request, CallOptions options) {
    return callUnary<DaemonInfo>(m_stubs.get(), std::move(request), std::move(options),
                                 [](auto *async, auto... args) { async->GetDaemonInfo(args...); });
}
