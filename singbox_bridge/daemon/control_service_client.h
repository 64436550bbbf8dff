#pragma once

#include <QCoroTask>
#include <google/protobuf/empty.pb.h>
#include <memory>

#include "singbox_bridge/daemon/grpc/call_options.h"
#include "singbox_bridge/daemon/grpc/daemon_channel.h"
#include "singbox_bridge/daemon/grpc/grpc_stub_cache.h"
#include "singbox_bridge/proto/daemon_protocol.h"

// Client of singbox_desktop.ControlService on the daemon channel.
// Every call fails with GrpcError on a transport failure or a non-OK status.
class ControlServiceClient {
public:
    explicit ControlServiceClient(std::shared_ptr<DaemonChannel> channel);

    QCoro::Task<google::protobuf::Empty> startService(singbox_desktop::StartServiceRequest request,
                                                      CallOptions options = {});
    QCoro::Task<singbox_desktop::DaemonInfo> getDaemonInfo(google::protobuf::Empty request = {},
                                                           CallOptions options = {});

private:
    GrpcStubCache<singbox_desktop::ControlService> m_stubs;
};
