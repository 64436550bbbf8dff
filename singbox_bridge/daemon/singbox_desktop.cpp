/*
 * Implements the platform interface over a local daemon reached through gRPC. initialize() builds
 * the service manager, the check worker, the channel and three clients. connect, disconnect and
 * the group calls are single deadline-bound calls. requestVPNPermission probes the installed
 * service, repairs it if needed and waits for it to answer. Engine events come from four stream
 * loops, each started the first time its stream gets a listener. A loop reopens its stream after a
 * pause whenever the stream ends or fails. The loops hold the object only weakly, and the
 * destructor interrupts them. Coroutine methods take shared_from_this() so the object outlives
 * their awaits.
 */
#include "singbox_bridge/daemon/singbox_desktop.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QTimer>
#include <coroutine>
#include <memory>

#include "shared/build_config.h"
#include "shared/log.h"
#include "shared/spawn.h"
#include "shared/time_scale.h"
#include "singbox_bridge/daemon/daemon_deadlines.h"
#include "singbox_bridge/daemon/daemon_message_mapper.h"
#include "singbox_bridge/daemon/grpc/grpc_error.h"
#include "singbox_bridge/daemon/platform_error.h"
#include "singbox_bridge/daemon/service_status_query.h"
#include "singbox_bridge/daemon/state_error.h"

namespace {
const QString kSingboxDesktopLogName = QStringLiteral("SingboxDesktop");

// The profile-check worker started ahead of its check, with the worker
// object that started it.
struct StartedCheckWorker : SingboxPlatformInterface::PreparedCheck {
    // Kept so checkPreparedConfig can tell whether the worker belongs to the current
    // initialisation.
    std::shared_ptr<ApplicationWorker> worker;
    ApplicationWorker::StartedWorker started;
};

// The message of a platform error: the daemon's message, or the whole text
// form of the gRPC failure when it carried none.
PlatformError platformError(const char *code, const GrpcError &error) {
    // For example, a failure with an empty daemon message is reported with the full toString()
    // text.
    return PlatformError(QString::fromLatin1(code), error.message().isEmpty() ? error.toString() : error.message());
}

QString describe(const std::exception &error) { return QString::fromUtf8(error.what()); }

// The pause between two passes of a stream loop: over when its time is up, or
// at once through end().
class LoopPause : public std::enable_shared_from_this<LoopPause> {
public:
    // Starts the time; the timer's signal reaches the pause through the event
    // loop, so that the resumed loop may drop the pause (and its timer).
    static std::shared_ptr<LoopPause> start(std::chrono::milliseconds duration) {
        auto pause = std::make_shared<LoopPause>();
        pause->m_timer.setSingleShot(true);
        QObject::connect(
            &pause->m_timer, &QTimer::timeout, QCoreApplication::instance(),
            [weak = std::weak_ptr<LoopPause>(pause)] {
                if (const auto pause = weak.lock()) pause->end();
            },
            Qt::QueuedConnection);
        pause->m_timer.start(duration);
        return pause;
    }

    // Resumes the waiting loop now (once).
    void end() {
        // Both the timer and the destructor's interrupt may call end(); only the first call acts.
        if (m_over) return;
        m_over = true;
        m_timer.stop();
        // The handle is cleared before resuming, so the resumed loop may drop the pause and a
        // later end() finds nothing to resume.
        if (const auto waiter = std::exchange(m_waiter, {})) waiter.resume();
    }

    std::function<void()> ender() {
        // A weak reference, so a stored interrupt neither keeps the pause alive nor acts after it
        // is gone.
        return [weak = weak_from_this()] {
            if (const auto pause = weak.lock()) pause->end();
        };
    }

    // A named, trivially destructible awaiter (g++ 12, see GrpcUnaryCall).
    struct Awaiter {
        LoopPause *pause;
        // An end() that came before the await lets the loop continue without suspending.
        bool await_ready() const noexcept { return pause->m_over; }
        // One waiter at a time; a second await would overwrite the first handle.
        void await_suspend(std::coroutine_handle<> handle) noexcept { pause->m_waiter = handle; }
        void await_resume() const noexcept {}
    };

private:
    QTimer m_timer;
    std::coroutine_handle<> m_waiter;
    bool m_over = false;
};
}  // namespace

SingboxDesktop::SingboxDesktop(Options options) : m_options(std::move(options)) {}

SingboxDesktopOptions SingboxDesktopOptions::fromBuildConfig() {
    SingboxDesktopOptions options;
    const QString text = BuildConfig::daemonControlPort();
    bool ok = false;
    const uint port = text.toUInt(&ok);
    // "8080" is used as given, while "0", "70000" or "abc" keep the default port and log a
    // warning.
    if (ok && port > 0 && port <= 65535)
        options.controlPort = quint16(port);
    else
        Log::w(QStringLiteral("daemon control port \"%1\" is no port; using %2").arg(text).arg(options.controlPort),
               QStringLiteral("SingboxDesktop"));
    return options;
}

std::shared_ptr<SingboxDesktop> SingboxDesktop::create(Options options) {
    std::shared_ptr<SingboxDesktop> desktop(new SingboxDesktop(std::move(options)));
    // The first listener of a signal (or EngineEvents::start) starts its loop;
    // the loops hold the object weakly, so they end with it.
    std::weak_ptr<SingboxDesktop> weak = desktop;
    // Each new listener reports its stream here; ensureLoopOf starts the loop at most once.
    desktop->m_events.setOnListen([weak](EngineEvents::Stream stream) {
        if (auto self = weak.lock()) self->ensureLoopOf(stream);
    });
    return desktop;
}

SingboxDesktop::~SingboxDesktop() {
    // A loop waiting for its stream's next message would otherwise keep the
    // call open until the daemon next speaks, which may be never. Each loop
    // resumes here, finds the object gone and ends.
    for (StreamLoop *loop : {&m_statusLoop, &m_trafficLoop, &m_logLoop, &m_groupLoop})
        if (const auto interrupt = std::exchange(loop->interrupt, {})) interrupt();
}

void SingboxDesktop::registerWith(Options options) {
    SingboxPlatformInterface::setInstance(create(std::move(options)));
}

template <typename Client>
Client &SingboxDesktop::require(const std::unique_ptr<Client> &client) {
    // Empty clients mean initialize() has not run.
    if (!client) throw StateError(QString::fromLatin1(kNotInitializedMessage));
    return *client;
}

QCoro::Task<void> SingboxDesktop::initialize(EngineOptions options) {
    // Nothing is kept unless every step worked: a failed initialisation leaves
    // the object as it was, ready for another attempt.
    DaemonServiceManager::Options service = m_options.service;
    // With no elevator given, the platform default is used.
    if (!service.elevator) service.elevator = Elevator::platformDefault();
    // The address is "host:port"; for example, host localhost with port 8080 gives
    // "localhost:8080".
    auto manager = std::make_shared<DaemonServiceManager>(
        QStringLiteral("%1:%2").arg(m_options.controlHost).arg(m_options.controlPort), std::move(service));
    auto worker = std::make_shared<ApplicationWorker>(manager->daemonBinaryPath());
    auto channel = DaemonChannel::create(m_options.controlHost, m_options.controlPort);

    // The members are assigned only after everything above was built, so a throw earlier changes
    // nothing.
    m_engineOptions = std::move(options);
    m_serviceManager = std::move(manager);
    m_applicationWorker = std::move(worker);
    m_channel = channel;
    // Running loops keep their current stream; they take the new client only when they reopen,
    // since each pass calls require() again.
    m_startedClient = std::make_unique<StartedServiceClient>(channel);
    m_managedClient = std::make_unique<ManagedServiceClient>(channel);
    m_controlClient = std::make_unique<ControlServiceClient>(channel);
    Log::i(QStringLiteral("initialised; daemon executable %1").arg(m_applicationWorker->executablePath()),
           kSingboxDesktopLogName);
    co_return;
}

QCoro::Task<void> SingboxDesktop::connect(SessionOptions options) {
    // Keeps the object alive while the call is awaited.
    auto self = shared_from_this();
    ControlServiceClient &client = require(m_controlClient);
    singbox_desktop::StartServiceRequest request;
    // options.networkMode is not read: NetworkMode has only vpn, which is sent as NETWORK_MODE_VPN
    // below.
    request.set_configcontent(options.configContent.toStdString());
    singbox_desktop::StartOptions *startOptions = request.mutable_options();
    startOptions->set_systemproxyenabled(false);
    startOptions->set_oomkillerenabled(false);
    startOptions->set_oommemorylimit(0);
    startOptions->set_disableipv6(false);
    startOptions->set_networkmode(singbox_desktop::NETWORK_MODE_VPN);
    try {
        co_await client.startService(std::move(request), CallOptions::withTimeout(DaemonDeadlines::startService()));
    } catch (const GrpcError &error) {
        // Only GrpcError becomes a PlatformError; other exceptions pass through unchanged.
        throw platformError(PlatformError::kConnectFailed, error);
    }
}

QCoro::Task<void> SingboxDesktop::disconnect() {
    auto self = shared_from_this();
    ManagedServiceClient &client = require(m_managedClient);
    try {
        co_await client.stopService({}, CallOptions::withTimeout(DaemonDeadlines::stopService()));
    } catch (const GrpcError &error) {
        throw platformError(PlatformError::kDisconnectFailed, error);
    }
}

QCoro::Task<void> SingboxDesktop::checkConfig(QString content) {
    // With no prepared check, a worker is started when the check begins.
    auto check = checkPreparedConfig(std::move(content), nullptr);
    co_await std::move(check);
}

std::unique_ptr<SingboxPlatformInterface::PreparedCheck> SingboxDesktop::prepareConfigCheck() {
    // Returns nullptr before initialisation; checkPreparedConfig then throws StateError.
    if (!m_applicationWorker) return nullptr;
    auto prepared = std::make_unique<StartedCheckWorker>();
    prepared->worker = m_applicationWorker;
    // The worker starts now, so its start overlaps with whatever the caller does before the check.
    prepared->started = m_applicationWorker->startWorker();
    return prepared;
}

QCoro::Task<void> SingboxDesktop::checkPreparedConfig(QString content, std::unique_ptr<PreparedCheck> prepared) {
    if (!m_applicationWorker) throw StateError(QString::fromLatin1(kNotInitializedMessage));
    // A local copy keeps the worker alive through the await even if initialize() replaces
    // m_applicationWorker.
    const std::shared_ptr<ApplicationWorker> worker = m_applicationWorker;
    auto *ahead = dynamic_cast<StartedCheckWorker *>(prepared.get());
    // A worker started by another (earlier) initialisation is not used.
    std::optional<ApplicationWorker::StartedWorker> started;
    // ahead is null when prepared is null or of another type, and then a fresh worker is started.
    if (ahead && ahead->worker == worker) started = std::move(ahead->started);
    // A prepared check whose worker did not match is dropped here, together with its started
    // worker.
    prepared.reset();
    try {
        auto checking = worker->checkConfig(std::move(content), started ? std::move(*started) : worker->startWorker());
        co_await std::move(checking);
    } catch (const GrpcError &error) {
        throw platformError(PlatformError::kInvalidConfig, error);
    }
}

QCoro::Task<bool> SingboxDesktop::requestVPNPermission() {
    auto self = shared_from_this();
    if (!m_serviceManager) throw StateError(QString::fromLatin1(kNotInitializedMessage));
    // A local copy keeps the manager alive if initialize() replaces it during the awaits.
    const std::shared_ptr<DaemonServiceManager> manager = m_serviceManager;

    const DaemonServiceStatus status = co_await manager->probeService();
    Log::i(QStringLiteral("service probe: %1").arg(enumText(status)), kSingboxDesktopLogName);
    bool repaired = false;
    // notInstalled and unknown lead to an install, and stopped to a start. For running, an
    // answering daemon that is up to date returns true at once, and anything else leads to a
    // reinstall.
    switch (status) {
        case DaemonServiceStatus::notInstalled:
        case DaemonServiceStatus::unknown:
            repaired = co_await manager->repairInstall();
            break;
        case DaemonServiceStatus::stopped:
            repaired = co_await manager->repairStart();
            break;
        case DaemonServiceStatus::running: {
            const std::optional<singbox_desktop::DaemonInfo> info = co_await daemonInfoOrNull();
            if (info && !isStaleInstall(*manager, *info)) co_return true;
            Log::i(info ? QStringLiteral("the running service is out of date; reinstalling")
                        : QStringLiteral("the running service does not answer; reinstalling"),
                   kSingboxDesktopLogName);
            repaired = co_await manager->repairInstall();
            break;
        }
    }
    // A failed repair returns false without waiting for the daemon.
    if (!repaired) co_return false;
    co_return co_await waitForDaemon();
}

// Yields nullopt when there is no client or on any exception, which is logged only at debug level.
QCoro::Task<std::optional<singbox_desktop::DaemonInfo>> SingboxDesktop::daemonInfoOrNull() {
    auto self = shared_from_this();
    if (!m_controlClient) co_return std::nullopt;
    try {
        co_return co_await m_controlClient->getDaemonInfo({},
                                                          CallOptions::withTimeout(DaemonDeadlines::getDaemonInfo()));
    } catch (const std::exception &error) {
        Log::d(QStringLiteral("GetDaemonInfo failed: %1").arg(describe(error)), kSingboxDesktopLogName);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> SingboxDesktop::waitForDaemon() {
    auto self = shared_from_this();
    // Each failed attempt is followed by a scaled sleep, including the last, so a failing wait
    // takes kDaemonWaitAttempts calls and as many sleeps.
    for (int attempt = 0; attempt < kDaemonWaitAttempts; ++attempt) {
        if (co_await daemonInfoOrNull()) co_return true;
        co_await QCoro::sleepFor(TimeScale::scaled(kDaemonWaitInterval));
    }
    Log::w(QStringLiteral("the service did not answer after the repair"), kSingboxDesktopLogName);
    co_return false;
}

// With no bundled fingerprint, an install is never stale. If the daemon reports both size and
// modification time as zero, it is stale; otherwise a mismatch in either field makes it stale. For
// example, bundled size 100 and time 5 against reported 100 and 6 is stale.
bool SingboxDesktop::isStaleInstall(const DaemonServiceManager &manager, const singbox_desktop::DaemonInfo &info) {
    const std::optional<DaemonFingerprint> bundled = manager.bundledFingerprint();
    if (!bundled) return false;
    if (info.executablesize() == 0 && info.executablemodtimeunix() == 0) return true;
    if (info.executablesize() != bundled->size) return true;
    return info.executablemodtimeunix() != bundled->modTimeUnix;
}

QCoro::Task<ServiceState> SingboxDesktop::getServiceState() {
    auto self = shared_from_this();
    // A null client, before initialisation, reads as stopped.
    co_return co_await ServiceStatusQuery::query(m_startedClient.get());
}

QCoro::Task<void> SingboxDesktop::selectOutbound(QString groupTag, QString outboundTag) {
    auto self = shared_from_this();
    daemon_pb::SelectOutboundRequest request;
    request.set_grouptag(groupTag.toStdString());
    request.set_outboundtag(outboundTag.toStdString());
    co_await require(m_startedClient)
        .selectOutbound(std::move(request), CallOptions::withTimeout(DaemonDeadlines::selectOutbound()));
}

QCoro::Task<void> SingboxDesktop::urlTest(QString groupTag) {
    auto self = shared_from_this();
    daemon_pb::URLTestRequest request;
    // The group tag is sent in the request's outboundtag field.
    request.set_outboundtag(groupTag.toStdString());
    co_await require(m_startedClient).uRLTest(std::move(request), CallOptions::withTimeout(DaemonDeadlines::urlTest()));
}

QCoro::Task<void> SingboxDesktop::closeAllConnections() {
    auto self = shared_from_this();
    co_await require(m_startedClient)
        .closeAllConnections({}, CallOptions::withTimeout(DaemonDeadlines::closeAllConnections()));
}

// The last value the traffic loop stored: zero until its first message and after each pass ends.
// This call does not start the loop.
QCoro::Task<TrafficStats> SingboxDesktop::getTrafficStats() { co_return m_lastTraffic; }

// ---- stream loops

template <typename Message>
QCoro::Task<void> SingboxDesktop::streamLoop(std::weak_ptr<SingboxDesktop> weak, StreamLoop SingboxDesktop::*loop,
                                             StreamOpener<Message> open,
                                             void (SingboxDesktop::*onMessage)(const Message &),
                                             void (SingboxDesktop::*onPassEnd)(bool failed)) {
    // Each pass locks the object, opens the stream and stores its stopper as the interrupt, then
    // reads until the stream ends. It then stores the pause's ender as the interrupt, reports the
    // pass end and waits. A require() failure before initialisation counts as a failed pass.
    while (true) {
        bool failed = false;
        try {
            std::optional<GrpcServerStream<Message>> stream;
            // The lock is released before the first await, so a waiting loop never keeps the
            // object alive.
            if (auto self = weak.lock()) {
                stream.emplace(open(require(self->m_startedClient)));
                (self.get()->*loop).interrupt = stream->stopper();
            } else {
                co_return;
            }
            while (true) {
                auto pending = stream->next();
                const std::optional<Message> message = co_await std::move(pending);
                // Relocked after each message; if the object is gone, the loop returns without
                // reporting a pass end.
                auto self = weak.lock();
                if (!self) co_return;
                // An ended stream closes the pass without counting it as a failure.
                if (!message) break;
                (self.get()->*onMessage)(*message);
            }
        } catch (const std::exception &error) {
            failed = true;
            Log::d(QStringLiteral("stream pass failed: %1").arg(describe(error)), kSingboxDesktopLogName);
        }
        const auto pause = LoopPause::start(TimeScale::scaled(kStreamRestartDelay));
        if (auto self = weak.lock()) {
            (self.get()->*loop).interrupt = pause->ender();
            (self.get()->*onPassEnd)(failed);
        } else {
            co_return;
        }
        LoopPause::Awaiter awaiter{pause.get()};
        co_await awaiter;
        // The destructor's interrupt resumes the loop here, and the expired pointer ends it.
        if (weak.expired()) co_return;
    }
}

template <typename Message>
void SingboxDesktop::ensureLoop(StreamLoop SingboxDesktop::*loop, StreamOpener<Message> open,
                                void (SingboxDesktop::*onMessage)(const Message &),
                                void (SingboxDesktop::*onPassEnd)(bool failed)) {
    // started is never reset, so each loop is spawned at most once per object.
    if ((this->*loop).started) return;
    (this->*loop).started = true;
    spawn(streamLoop<Message>(weak_from_this(), loop, std::move(open), onMessage, onPassEnd));
}

void SingboxDesktop::ensureLoopOf(EngineEvents::Stream stream) {
    // Both events come from ServiceStatus messages, so they share the status loop.
    switch (stream) {
        case EngineEvents::Stream::serviceState:
        case EngineEvents::Stream::fault:
            return ensureStatusLoop();
        case EngineEvents::Stream::trafficStats:
            return ensureTrafficLoop();
        case EngineEvents::Stream::coreLog:
            return ensureLogLoop();
        case EngineEvents::Stream::outboundGroups:
            return ensureGroupLoop();
    }
}

void SingboxDesktop::ensureStatusLoop() {
    ensureLoop<daemon_pb::ServiceStatus>(
        &SingboxDesktop::m_statusLoop, [](StartedServiceClient &client) { return client.subscribeServiceStatus(); },
        &SingboxDesktop::onServiceStatus, &SingboxDesktop::onStatusPassEnd);
}

void SingboxDesktop::ensureTrafficLoop() {
    ensureLoop<daemon_pb::Status>(
        &SingboxDesktop::m_trafficLoop, [](StartedServiceClient &client) { return client.subscribeStatus(); },
        &SingboxDesktop::onTraffic, &SingboxDesktop::onTrafficPassEnd);
}

void SingboxDesktop::ensureLogLoop() {
    ensureLoop<daemon_pb::Log>(
        &SingboxDesktop::m_logLoop, [](StartedServiceClient &client) { return client.subscribeLog(); },
        &SingboxDesktop::onLog, &SingboxDesktop::onPassEndQuietly);
}

void SingboxDesktop::ensureGroupLoop() {
    ensureLoop<daemon_pb::Groups>(
        &SingboxDesktop::m_groupLoop, [](StartedServiceClient &client) { return client.subscribeGroups(); },
        &SingboxDesktop::onGroups, &SingboxDesktop::onPassEndQuietly);
}

void SingboxDesktop::emitState(ServiceState state) {
    // Only changes are published; repeated statuses from a reopened stream publish nothing.
    if (m_lastEmittedState == state) return;
    m_lastEmittedState = state;
    m_events.publish(&EngineEvents::serviceStateChanged, state);
}

void SingboxDesktop::onServiceStatus(const daemon_pb::ServiceStatus &message) {
    emitState(DaemonMessageMapper::toServiceState(message.status()));
    // A fault is published only for FATAL with a non-empty message, after the state.
    if (message.status() == daemon_pb::ServiceStatus::FATAL && !message.errormessage().empty())
        m_events.publish(&EngineEvents::faultOccurred, QString::fromStdString(message.errormessage()));
}

void SingboxDesktop::onStatusPassEnd(bool failed) {
    // A failed pass reads as stopped; a cleanly ended stream leaves the last state as it was.
    if (failed) emitState(ServiceState::stopped);
}

void SingboxDesktop::onTraffic(const daemon_pb::Status &message) {
    m_lastTraffic = DaemonMessageMapper::toTrafficStats(message);
    m_events.publish(&EngineEvents::trafficStatsChanged, m_lastTraffic);
}

// The cache is cleared after every pass, failed or not, without publishing an event.
void SingboxDesktop::onTrafficPassEnd(bool) { m_lastTraffic = TrafficStats{}; }

void SingboxDesktop::onLog(const daemon_pb::Log &message) {
    // A reset publishes an empty list before any entries in the same message, so listeners clear
    // first.
    if (message.reset()) m_events.publish(&EngineEvents::coreLogReceived, QList<LogEntry>());
    if (message.messages_size() > 0)
        m_events.publish(&EngineEvents::coreLogReceived, DaemonMessageMapper::toLogEntries(message));
}

void SingboxDesktop::onGroups(const daemon_pb::Groups &message) {
    // Each message publishes the full mapped group list.
    m_events.publish(&EngineEvents::outboundGroupsChanged, DaemonMessageMapper::toOutboundGroups(message));
}
