/*
 * Sends CheckConfig calls to the ApplicationService of a worker process, through a stub cache
 * built on the given channel. The call itself is made by callUnary.
 */
#include "singbox_bridge/daemon/application_service_client.h"

#include "singbox_bridge/daemon/grpc/grpc_unary_call.h"

using google::protobuf::Empty;
using singbox_desktop::ConfigContent;

ApplicationServiceClient::ApplicationServiceClient(std::shared_ptr<DaemonChannel> channel)
    : m_stubs(std::move(channel)) {}

QCoro::Task<Empty> ApplicationServiceClient::checkConfig(ConfigContent request, CallOptions options) {
    // The lambda names the stub method and passes on whatever arguments callUnary supplies.
    return callUnary<Empty>(m_stubs.get(), std::move(request), std::move(options),
                            [](auto *async, auto... args) { async->CheckConfig(args...); });
}
