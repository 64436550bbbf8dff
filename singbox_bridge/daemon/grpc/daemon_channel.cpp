#include "singbox_bridge/daemon/grpc/daemon_channel.h"

#include <QHostAddress>
#include <climits>
#include <grpc/grpc.h>
#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include "shared/time_scale.h"
#include "singbox_bridge/proto/daemon_protocol.h"

namespace {
constexpr qint64 kConnectTimeoutMs = 5'000;
constexpr qint64 kIdleTimeoutMs = 5 * 60'000;
constexpr qint64 kMaxConnectionAgeMs = 50 * 60'000;
constexpr int kInitialReconnectBackoffMs = 100;
constexpr int kMaxReconnectBackoffMs = 500;

int clampToInt(qint64 value) { return value > INT_MAX ? INT_MAX : static_cast<int>(value); }

// grpc++ (1.51, Linux) runs every callback-API completion on one process-wide
// completion queue with its own threads, shared by all channels and torn down
// when the last channel that used it goes; tearing it down and building it
// again as channels come and go (each worker check has its own channel) races
// with those threads and corrupts its reference counts. A channel that holds
// the queue for the life of the process keeps it up: it is never used again
// after one call that has passed its deadline before it starts.
bool anchorCallbackQueue() {
    grpc_init();  // likewise keeps the library itself up between channels
    static auto *channel = new std::shared_ptr<grpc::Channel>(
        grpc::CreateCustomChannel("ipv4:127.0.0.1:9", grpc::InsecureChannelCredentials(), grpc::ChannelArguments()));
    static auto *stub = singbox_desktop::ControlService::NewStub(*channel).release();
    static auto *context = new grpc::ClientContext();
    static auto *request = new google::protobuf::Empty();
    static auto *response = new singbox_desktop::DaemonInfo();
    context->set_deadline(std::chrono::system_clock::now() - std::chrono::seconds(1));
    stub->async()->GetDaemonInfo(context, request, response, [](grpc::Status) {});
    return true;
}
}  // namespace

std::shared_ptr<DaemonChannel> DaemonChannel::create(const QString &host, quint16 port) {
    static const bool anchored = anchorCallbackQueue();
    Q_UNUSED(anchored);
    return std::shared_ptr<DaemonChannel>(new DaemonChannel(host, port));
}

DaemonChannel::DaemonChannel(QString host, quint16 port) : m_host(std::move(host)), m_port(port) {}

std::string DaemonChannel::target() const {
    const QHostAddress address(m_host);
    const QString port = QString::number(m_port);
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return QStringLiteral("ipv4:%1:%2").arg(address.toString(), port).toStdString();
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return QStringLiteral("ipv6:[%1]:%2").arg(address.toString(), port).toStdString();
    return QStringLiteral("dns:///%1:%2").arg(m_host, port).toStdString();
}

grpc::ChannelArguments DaemonChannel::arguments() {
    grpc::ChannelArguments args;
    // The minimum reconnect backoff doubles as the connect time-out.
    args.SetInt(GRPC_ARG_MIN_RECONNECT_BACKOFF_MS, clampToInt(TimeScale::ms(kConnectTimeoutMs)));
    args.SetInt(GRPC_ARG_INITIAL_RECONNECT_BACKOFF_MS, kInitialReconnectBackoffMs);
    args.SetInt(GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, kMaxReconnectBackoffMs);
    args.SetInt(GRPC_ARG_CLIENT_IDLE_TIMEOUT_MS, clampToInt(TimeScale::ms(kIdleTimeoutMs)));
    args.SetInt(GRPC_ARG_KEEPALIVE_TIME_MS, INT_MAX);
    args.SetInt(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 0);
    args.SetInt(GRPC_ARG_ENABLE_RETRIES, 0);
    args.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    args.SetInt(GRPC_ARG_USE_LOCAL_SUBCHANNEL_POOL, 1);
    return args;
}

std::shared_ptr<grpc::Channel> DaemonChannel::channel() {
    if (m_shutdown) return nullptr;
    const auto now = std::chrono::steady_clock::now();
    if (!m_channel || now - m_createdAt >= std::chrono::milliseconds(TimeScale::ms(kMaxConnectionAgeMs))) {
        m_channel = grpc::CreateCustomChannel(target(), grpc::InsecureChannelCredentials(), arguments());
        m_createdAt = now;
    }
    return m_channel;
}

void DaemonChannel::shutdown() {
    m_shutdown = true;
    m_channel.reset();
}
