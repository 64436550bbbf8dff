/*
 * Declares a client that holds a stub cache over a shared daemon channel; each method returns a
 * task that completes with the daemon's reply.
 */
#pragma once

#include <QCoroTask>
#include <google/protobuf/empty.pb.h>
#include <memory>

#include "singbox_bridge/daemon/grpc/call_options.h"
#include "singbox_bridge/daemon/grpc/daemon_channel.h"
#include "singbox_bridge/daemon/grpc/grpc_stub_cache.h"
#include "singbox_bridge/proto/daemon_protocol.h"

// Client of daemon.ManagedService on the daemon channel.
class ManagedServiceClient {
public:
    explicit ManagedServiceClient(std::shared_ptr<DaemonChannel> channel);

    QCoro::Task<google::protobuf::Empty> stopService(google::protobuf::Empty request = {}, CallOptions options = {});

private:
    // Built from the channel the constructor receives; stopService takes its stub from here.
    GrpcStubCache<daemon_pb::ManagedService> m_stubs;
};
