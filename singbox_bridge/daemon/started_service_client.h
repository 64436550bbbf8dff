#pragma once

#include <QCoroTask>
#include <google/protobuf/empty.pb.h>
#include <memory>

#include "singbox_bridge/daemon/grpc/call_options.h"
#include "singbox_bridge/daemon/grpc/daemon_channel.h"
#include "singbox_bridge/daemon/grpc/grpc_stub_cache.h"
#include "singbox_bridge/daemon/grpc/grpc_server_stream.h"
#include "singbox_bridge/proto/daemon_protocol.h"

// Client of daemon.StartedService on the daemon channel: the four server
// streams and the three unary calls on the running engine. A stream is open
// from the moment it is returned; when the channel is shut down it yields a
// stream that fails at once.
class StartedServiceClient {
public:
    explicit StartedServiceClient(std::shared_ptr<DaemonChannel> channel);

    GrpcServerStream<daemon_pb::ServiceStatus> subscribeServiceStatus(google::protobuf::Empty request = {},
                                                                      const CallOptions &options = {});
    GrpcServerStream<daemon_pb::Status> subscribeStatus(daemon_pb::SubscribeStatusRequest request = {},
                                                        const CallOptions &options = {});
    GrpcServerStream<daemon_pb::Log> subscribeLog(google::protobuf::Empty request = {},
                                                  const CallOptions &options = {});
    GrpcServerStream<daemon_pb::Groups> subscribeGroups(google::protobuf::Empty request = {},
                                                        const CallOptions &options = {});

    QCoro::Task<google::protobuf::Empty> selectOutbound(daemon_pb::SelectOutboundRequest request,
                                                        CallOptions options = {});
    QCoro::Task<google::protobuf::Empty> uRLTest(daemon_pb::URLTestRequest request, CallOptions options = {});
    QCoro::Task<google::protobuf::Empty> closeAllConnections(google::protobuf::Empty request = {},
                                                             CallOptions options = {});

private:
    GrpcStubCache<daemon_pb::StartedService> m_stubs;
};
