/*
 * Shares one engine initialisation per process and forwards every other call to
 * SingboxPlatformInterface::instance(). The first initialize() call publishes an Initialisation in
 * a static slot and runs runInitialisation. Callers that arrive meanwhile park their coroutine
 * handles in it. When the run ends, every parked caller is resumed and sees the same success or
 * the same stored exception. The platform factory is also a function-local static: release() keeps
 * it, while resetForTesting() clears it.
 */
#include "singbox_bridge/daemon/singbox_client.h"

#include <QDir>
#include <QStandardPaths>
#include <coroutine>
#include <exception>
#include <vector>

#include "shared/log.h"
#include "singbox_bridge/daemon/engine_platform_module.h"
#include "singbox_bridge/daemon/state_error.h"

namespace {
const QString kSingboxClientLogName = QStringLiteral("SingboxClient");

// The process-wide initialisation, shared by every caller while it runs.
struct Initialisation {
    // Set once the run has ended, whether it succeeded or failed.
    bool done = false;
    // The failure shared by the first caller and every parked one.
    std::exception_ptr error;
    // Callers suspended in InitialisationAwaiter, resumed by the first caller only.
    std::vector<std::coroutine_handle<>> waiters;
};

// Empty before the first call, and again after a failed run, release() or resetForTesting().
std::shared_ptr<Initialisation> &initialisationSlot() {
    static std::shared_ptr<Initialisation> slot;
    return slot;
}

SingboxClient::PlatformFactory &platformFactory() {
    static SingboxClient::PlatformFactory factory;
    return factory;
}

// A named awaiter with a trivial destructor (g++ 12 may destroy a temporary
// awaiter of a co_await expression twice).
struct InitialisationAwaiter {
    Initialisation *state;
    // Once done is set, a caller continues without suspending.
    bool await_ready() const noexcept { return state->done; }
    // Nothing resumes the handle here; initialize() resumes it after the run ends.
    void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
    void await_resume() const noexcept {}
};

QCoro::Task<void> runInitialisation() {
    const auto &factory = platformFactory();
    // The instance is installed before the directories are checked, so the checks below can still
    // throw after it is in place.
    SingboxPlatformInterface::setInstance(factory ? factory() : EnginePlatformModule::create());

    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString temp = QDir::tempPath();
    // A StateError thrown here is caught and stored by initialize().
    if (cache.isEmpty()) throw StateError(QStringLiteral("the application cache directory is unknown"));
    if (temp.isEmpty()) throw StateError(QStringLiteral("the temporary directory is unknown"));

    co_await SingboxPlatformInterface::instance()->initialize(SingboxClient::engineOptionsFor(cache, temp));
}
}  // namespace

// For example, cache "/c" gives base "/c/singbox_bridge_engine" and working directory
// "/c/singbox_bridge_engine/working"; the temporary directory is passed through unchanged.
EngineOptions SingboxClient::engineOptionsFor(const QString &cacheDirectory, const QString &tempDirectory) {
    const QString base = cacheDirectory + QStringLiteral("/singbox_bridge_engine");
    return EngineOptions::defaults().withPaths(base, tempDirectory, base + QStringLiteral("/working"));
}

QCoro::Task<void> SingboxClient::initialize() {
    // The local shared_ptr keeps the state alive even if the slot is cleared while this caller
    // waits.
    std::shared_ptr<Initialisation> state = initialisationSlot();
    if (state) {
        InitialisationAwaiter awaiter{state.get()};
        co_await awaiter;
        if (state->error) std::rethrow_exception(state->error);
        co_return;
    }

    state = std::make_shared<Initialisation>();
    // The slot is published before the first co_await, so any caller arriving during the run finds
    // it and waits instead of starting a second run.
    initialisationSlot() = state;
    try {
        co_await runInitialisation();
    } catch (...) {
        state->error = std::current_exception();
    }
    // Set before any waiter resumes, so a caller that reads this state afterwards does not
    // suspend.
    state->done = true;
    if (state->error) {
        // Not kept: the connection engine retries, and the next call starts afresh.
        if (initialisationSlot() == state) initialisationSlot().reset();
        Log::w(QStringLiteral("initialisation failed"), kSingboxClientLogName);
    }
    // The list is moved out before resuming, so nothing a resumed caller does touches the vector
    // being iterated.
    for (const std::coroutine_handle<> waiter : std::exchange(state->waiters, {})) waiter.resume();
    // The first caller rethrows the same stored exception as every waiter.
    if (state->error) std::rethrow_exception(state->error);
}

void SingboxClient::setPlatformFactory(PlatformFactory factory) { platformFactory() = std::move(factory); }

void SingboxClient::release() {
    // With the slot cleared, the next initialize() runs afresh with the kept factory.
    initialisationSlot().reset();
    SingboxPlatformInterface::resetInstance();
}

void SingboxClient::resetForTesting() {
    initialisationSlot().reset();
    platformFactory() = nullptr;
    SingboxPlatformInterface::resetInstance();
}

QCoro::Task<void> SingboxClient::connect(SessionOptions options) {
    co_await SingboxPlatformInterface::instance()->connect(std::move(options));
}

QCoro::Task<void> SingboxClient::disconnect() { co_await SingboxPlatformInterface::instance()->disconnect(); }

QCoro::Task<void> SingboxClient::checkConfig(QString content) {
    co_await SingboxPlatformInterface::instance()->checkConfig(std::move(content));
}

std::unique_ptr<SingboxPlatformInterface::PreparedCheck> SingboxClient::prepareConfigCheck() {
    return SingboxPlatformInterface::instance()->prepareConfigCheck();
}

QCoro::Task<void> SingboxClient::checkConfig(QString content,
                                             std::unique_ptr<SingboxPlatformInterface::PreparedCheck> prepared) {
    co_await SingboxPlatformInterface::instance()->checkPreparedConfig(std::move(content), std::move(prepared));
}

QCoro::Task<bool> SingboxClient::requestVPNPermission() {
    co_return co_await SingboxPlatformInterface::instance()->requestVPNPermission();
}

QCoro::Task<ServiceState> SingboxClient::getServiceState() {
    co_return co_await SingboxPlatformInterface::instance()->getServiceState();
}

QCoro::Task<void> SingboxClient::selectOutbound(QString outboundTag) {
    // The group is always kProxyGroupTag; callers choose only the outbound.
    co_await SingboxPlatformInterface::instance()->selectOutbound(QString::fromLatin1(kProxyGroupTag),
                                                                  std::move(outboundTag));
}

QCoro::Task<void> SingboxClient::urlTest(QString groupTag) {
    co_await SingboxPlatformInterface::instance()->urlTest(std::move(groupTag));
}

QCoro::Task<void> SingboxClient::closeAllConnections() {
    co_await SingboxPlatformInterface::instance()->closeAllConnections();
}

QCoro::Task<TrafficStats> SingboxClient::getTrafficStats() {
    co_return co_await SingboxPlatformInterface::instance()->getTrafficStats();
}

EngineEvents *SingboxClient::events() { return SingboxPlatformInterface::instance()->events(); }
