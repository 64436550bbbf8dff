#pragma once

#include <memory>

#include "singbox_bridge/daemon/grpc/daemon_channel.h"

// The generated stub of one service on the current channel of a DaemonChannel,
// made again when the channel was renewed (connection age limit).
template <typename Service>
class GrpcStubCache {
public:
    explicit GrpcStubCache(std::shared_ptr<DaemonChannel> channel) : m_channel(std::move(channel)) {}

    // None once the channel was shut down.
    typename Service::Stub *get() {
        std::shared_ptr<grpc::Channel> current = m_channel ? m_channel->channel() : nullptr;
        if (!current) {
            m_stub.reset();
            m_stubChannel.reset();
            return nullptr;
        }
        if (current != m_stubChannel) {
            m_stub = Service::NewStub(current);
            m_stubChannel = std::move(current);
        }
        return m_stub.get();
    }

private:
    std::shared_ptr<DaemonChannel> m_channel;
    std::shared_ptr<grpc::Channel> m_stubChannel;
    std::unique_ptr<typename Service::Stub> m_stub;
};
