#pragma once

#include <QString>
#include <chrono>
#include <grpcpp/channel.h>
#include <grpcpp/support/channel_arguments.h>
#include <grpcpp/support/status.h>
#include <memory>

// The gRPC channel to the daemon (or to one worker): cleartext HTTP/2 with
// prior knowledge to a loopback address. Every setting is explicit:
//   - TCP connect time-out 5 s;
//   - an idle connection is closed after 5 minutes without calls;
//   - a connection older than 50 minutes is not used for new calls (the next
//     call gets a fresh channel; calls in flight keep theirs);
//   - no keep-alive pings, no transparent retries, no proxy from the
//     environment, no subchannel sharing with other channels;
//   - reconnect backoff between 100 and 500 ms, so a restarted daemon is
//     reached again well within a second.
// The channel connects on the first call and reconnects on the next call after
// a loss. Everything here is used from the Qt thread.
class DaemonChannel {
public:
    static constexpr const char *kDefaultHost = "127.0.0.1";
    static constexpr quint16 kDefaultPort = 10086;

    static std::shared_ptr<DaemonChannel> create(const QString &host = QString::fromLatin1(kDefaultHost),
                                                 quint16 port = kDefaultPort);

    // The channel for a new call; none after shutdown().
    std::shared_ptr<grpc::Channel> channel();

    // Terminates the channel: connections close once the calls still running
    // on it are done; later calls fail with UNAVAILABLE.
    void shutdown();
    bool isShutdown() const { return m_shutdown; }
    // The status of a call attempted after shutdown().
    static grpc::Status shutDownStatus() { return grpc::Status(grpc::StatusCode::UNAVAILABLE, "channel is shut down"); }

    const QString &host() const { return m_host; }
    quint16 port() const { return m_port; }
    // The resolver target, e.g. "ipv4:127.0.0.1:10086".
    std::string target() const;

    // The settings above as grpc++ channel arguments.
    static grpc::ChannelArguments arguments();

private:
    DaemonChannel(QString host, quint16 port);

    QString m_host;
    quint16 m_port;
    std::shared_ptr<grpc::Channel> m_channel;
    std::chrono::steady_clock::time_point m_createdAt;
    bool m_shutdown = false;
};
