#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "singbox_bridge/daemon/application_worker.h"
#include "singbox_bridge/daemon/control_service_client.h"
#include "singbox_bridge/daemon/grpc/daemon_channel.h"
#include "singbox_bridge/daemon/managed_service_client.h"
#include "singbox_bridge/daemon/singbox_platform_interface.h"
#include "singbox_bridge/daemon/started_service_client.h"
#include "singbox_bridge/daemon/service/daemon_service_manager.h"

struct SingboxDesktopOptions {
    // The daemon service's control address.
    QString controlHost = QString::fromLatin1(DaemonChannel::kDefaultHost);
    quint16 controlPort = DaemonChannel::kDefaultPort;
    // Where the daemon executable is looked for, and how repairs elevate
    // (no elevator: the platform's, Elevator::platformDefault()).
    DaemonServiceManager::Options service;

    // The defaults with the control port of the build's settings
    // (TAVRINOR_DAEMON_CONTROL_PORT); a value that is no port keeps 10086.
    static SingboxDesktopOptions fromBuildConfig();
};

// The engine platform on the desktop: drives the elevated daemon service over
// one gRPC channel (start and stop the engine, select outbounds, URL tests,
// close connections), keeps the service installed, current and running
// through DaemonServiceManager, checks profiles in a worker process, and turns
// the daemon's four server streams into the five signals of its EngineEvents,
// opening each again 3 s after it ended or failed.
//
// Until initialize() every daemon operation fails with StateError
// "SingboxClient.initialize() must be called first"; getServiceState() yields
// stopped and getTrafficStats() the all-zero snapshot. The channel, the stubs
// and the stream loops live as long as the object (the instance slot keeps it
// for the life of the process); dropping it cancels the streams its loops
// have open and ends the loops before the destructor returns.
class SingboxDesktop : public SingboxPlatformInterface, public std::enable_shared_from_this<SingboxDesktop> {
public:
    using Options = SingboxDesktopOptions;

    static constexpr const char *kNotInitializedMessage = "SingboxClient.initialize() must be called first";
    // Waiting for the service after a repair.
    static constexpr int kDaemonWaitAttempts = 20;
    static constexpr std::chrono::milliseconds kDaemonWaitInterval{500};
    // Pause before a server stream is opened again.
    static constexpr std::chrono::milliseconds kStreamRestartDelay{3000};

    static std::shared_ptr<SingboxDesktop> create(Options options = {});
    ~SingboxDesktop() override;
    SingboxDesktop(const SingboxDesktop &) = delete;
    SingboxDesktop &operator=(const SingboxDesktop &) = delete;
    // Creates one and installs it as SingboxPlatformInterface::instance()
    // (the plugin registration at start-up).
    static void registerWith(Options options = {});

    QCoro::Task<void> initialize(EngineOptions options) override;
    QCoro::Task<void> connect(SessionOptions options) override;
    QCoro::Task<void> disconnect() override;
    QCoro::Task<void> checkConfig(QString content) override;
    // The profile-check worker, started before its check.
    std::unique_ptr<PreparedCheck> prepareConfigCheck() override;
    QCoro::Task<void> checkPreparedConfig(QString content, std::unique_ptr<PreparedCheck> prepared) override;
    QCoro::Task<bool> requestVPNPermission() override;
    QCoro::Task<ServiceState> getServiceState() override;
    QCoro::Task<void> selectOutbound(QString groupTag, QString outboundTag) override;
    QCoro::Task<void> urlTest(QString groupTag) override;
    QCoro::Task<void> closeAllConnections() override;
    QCoro::Task<TrafficStats> getTrafficStats() override;

    EngineEvents *events() override { return &m_events; }

    const std::optional<EngineOptions> &engineOptions() const { return m_engineOptions; }

    // Whether the installed service runs another file than the shipped one.
    static bool isStaleInstall(const DaemonServiceManager &manager, const singbox_desktop::DaemonInfo &info);

private:
    explicit SingboxDesktop(Options options);

    QCoro::Task<std::optional<singbox_desktop::DaemonInfo>> daemonInfoOrNull();
    QCoro::Task<bool> waitForDaemon();

    void ensureLoopOf(EngineEvents::Stream stream);
    void ensureStatusLoop();
    void ensureTrafficLoop();
    void ensureLogLoop();
    void ensureGroupLoop();

    // One loop per daemon stream: started once; `interrupt` ends at once what
    // the loop waits for (its open stream, or the pause before the next pass),
    // so that the destructor can end the loop before it returns.
    struct StreamLoop {
        bool started = false;
        std::function<void()> interrupt;
    };

    // One server stream turned into events: a pass opens the stream and hands
    // every message to `onMessage`; `onPassEnd` learns whether the pass
    // failed; the next pass starts 3 s later. Ends when the object is gone.
    template <typename Message>
    using StreamOpener = std::function<GrpcServerStream<Message>(StartedServiceClient &)>;
    template <typename Message>
    static QCoro::Task<void> streamLoop(std::weak_ptr<SingboxDesktop> weak, StreamLoop SingboxDesktop::*loop,
                                        StreamOpener<Message> open, void (SingboxDesktop::*onMessage)(const Message &),
                                        void (SingboxDesktop::*onPassEnd)(bool failed));

    // Starts the loop unless it runs already.
    template <typename Message>
    void ensureLoop(StreamLoop SingboxDesktop::*loop, StreamOpener<Message> open,
                    void (SingboxDesktop::*onMessage)(const Message &), void (SingboxDesktop::*onPassEnd)(bool failed));

    void onServiceStatus(const daemon_pb::ServiceStatus &message);
    void onStatusPassEnd(bool failed);
    void onTraffic(const daemon_pb::Status &message);
    void onTrafficPassEnd(bool failed);
    void onLog(const daemon_pb::Log &message);
    void onGroups(const daemon_pb::Groups &message);
    void onPassEndQuietly(bool) {}
    void emitState(ServiceState state);

    // The stub, or StateError before initialize().
    template <typename Client>
    static Client &require(const std::unique_ptr<Client> &client);

    Options m_options;
    std::optional<EngineOptions> m_engineOptions;
    std::shared_ptr<DaemonChannel> m_channel;
    std::unique_ptr<StartedServiceClient> m_startedClient;
    std::unique_ptr<ManagedServiceClient> m_managedClient;
    std::unique_ptr<ControlServiceClient> m_controlClient;
    std::shared_ptr<DaemonServiceManager> m_serviceManager;
    std::shared_ptr<ApplicationWorker> m_applicationWorker;

    TrafficStats m_lastTraffic;
    std::optional<ServiceState> m_lastEmittedState;  // of the status loop
    EngineEvents m_events;
    StreamLoop m_statusLoop;
    StreamLoop m_trafficLoop;
    StreamLoop m_logLoop;
    StreamLoop m_groupLoop;
};
