/*
 * Declares a client that sends one RPC, CheckConfig, over a shared daemon channel. It returns an
 * Empty reply as a coroutine task.
 */
#pragma once

#include <QCoroTask>
#include <google/protobuf/empty.pb.h>
#include <memory>

#include "singbox_bridge/daemon/grpc/call_options.h"
#include "singbox_bridge/daemon/grpc/daemon_channel.h"
#include "singbox_bridge/daemon/grpc/grpc_stub_cache.h"
#include "singbox_bridge/proto/daemon_protocol.h"

// Client of singbox_desktop.ApplicationService, served by a worker process.
class ApplicationServiceClient {
public:
    explicit ApplicationServiceClient(std::shared_ptr<DaemonChannel> channel);

    QCoro::Task<google::protobuf::Empty> checkConfig(singbox_desktop::ConfigContent request, CallOptions options = {});

private:
    // Built from the channel given to the constructor and used for every call.
    GrpcStubCache<singbox_desktop::ApplicationService> m_stubs;
};
