#include "universal_app_tavrinor/vpn/proxy_vpn_core.h"

#include <QDeadlineTimer>
#include <exception>

#include "shared/event_waiter.h"
#include "shared/pause.h"
#include "shared/time_scale.h"
#include "singbox_bridge/daemon/engine_events.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "universal_app_tavrinor/vpn/selection_witness.h"

Q_LOGGING_CATEGORY(lcSingboxGo, "tavrinor.singbox")

namespace {

using std::chrono::milliseconds;

// Thrown inside an operation when its facade was destroyed during an await;
// caught at the operation's top. Not a std::exception, so no handler for
// engine failures takes it by mistake.
struct FacadeGone {};

using Self = QPointer<ProxyVpnCore>;

void ensureAlive(const Self &owner) {
    if (!owner) throw FacadeGone{};
}

void echo(const QString &line) { qCDebug(lcSingboxGo).noquote() << line; }

QString textOf(const std::exception &error) { return QString::fromUtf8(error.what()); }

ConnectFailure goneFailure() {
    return ConnectFailure{QLatin1String(ConnectFailure::kConnectFailed),
                          QStringLiteral("The connection facade was closed during the connect.")};
}

// A pause of `duration` (scaled) that ends the operation when its owner
// went away meanwhile.
QCoro::Task<void> pause(Self owner, milliseconds duration) {
    ensureAlive(owner);
    auto pausing = pauseUnlessGone(owner.data(), TimeScale::scaled(duration));
    co_await std::move(pausing);
    ensureAlive(owner);
}

// Whether the engine service reports started now; any error gives false.
QCoro::Task<bool> isServiceStartedNow() {
    try {
        auto query = SingboxClient().getServiceState();
        const ServiceState state = co_await std::move(query);
        co_return state == ServiceState::started;
    } catch (const std::exception &) {
        co_return false;
    }
}

// Polls the service state until it is started (true), or stopped (false,
// unless stopped counts as transient, as it does right after a start
// request), or the time-out passed (then: whether it is started now). A
// missing engine platform is a StateError for the caller.
QCoro::Task<bool> waitUntilServiceStarted(Self owner, milliseconds timeout, bool allowTransientStopped = false) {
    const QDeadlineTimer deadline(TimeScale::ms(timeout.count()));
    while (!deadline.hasExpired()) {
        auto query = SingboxClient().getServiceState();
        const ServiceState state = co_await std::move(query);
        ensureAlive(owner);
        if (state == ServiceState::started) co_return true;
        if (state == ServiceState::stopped && !allowTransientStopped) co_return false;
        auto waiting = pause(owner, ProxyVpnCore::kStatePollInterval);
        co_await std::move(waiting);
    }
    auto startedNow = isServiceStartedNow();
    const bool started = co_await std::move(startedNow);
    ensureAlive(owner);
    co_return started;
}

// True at the first stopped report, false when 15 s passed without one.
QCoro::Task<bool> waitUntilServiceStopped(Self owner) {
    const QDeadlineTimer deadline(TimeScale::ms(ProxyVpnCore::kStopTimeout.count()));
    while (!deadline.hasExpired()) {
        auto query = SingboxClient().getServiceState();
        const ServiceState state = co_await std::move(query);
        ensureAlive(owner);
        if (state == ServiceState::stopped) co_return true;
        auto waiting = pause(owner, ProxyVpnCore::kStatePollInterval);
        co_await std::move(waiting);
    }
    co_return false;
}

// Whether the engine's next group report, within `timeout`, shows `tag`
// selected in the group "proxy".
QCoro::Task<bool> nextReportSelects(Self owner, QString tag, milliseconds timeout) {
    bool selected = false;
    EventWaiter waiter(TimeScale::scaled(timeout));
    EngineEvents *events = SingboxClient().events();
    waiter.watch(
        QObject::connect(events, &EngineEvents::outboundGroupsChanged, [&](const QList<OutboundGroup> &groups) {
            selected = selectsOutbound(groups, tag);
            waiter.wake();
        }));
    waiter.watch(QObject::connect(events, &QObject::destroyed, [&] { waiter.wake(); }));
    co_await waiter.wait();
    ensureAlive(owner);
    co_return selected;
}

// Whether the engine confirms the switch to `tag` within 3 s: the next
// report within 1 s, then further reports 400 ms apart at most; each wait
// counts only the reports that arrive during it. A confirmation that comes
// between the waits (during the pause after a wait) is taken from `witness`,
// which has watched every report since the switch was asked for.
QCoro::Task<bool> waitForOutboundSelection(Self owner, QString tag, const SelectionWitness &witness) {
    const QDeadlineTimer deadline(TimeScale::ms(ProxyVpnCore::kConfirmWindow.count()));
    milliseconds wait = ProxyVpnCore::kConfirmFirstWait;
    bool first = true;
    while (first || !deadline.hasExpired()) {
        bool selected = false;
        try {
            auto next = nextReportSelects(owner, tag, wait);
            selected = co_await std::move(next);
        } catch (const std::exception &) {
        }
        if (selected) co_return true;
        if (!first) {
            auto waiting = pause(owner, ProxyVpnCore::kConfirmRetryPause);
            co_await std::move(waiting);
            if (witness.seen()) co_return true;
        }
        first = false;
        wait = ProxyVpnCore::kConfirmWait;
    }
    co_return false;
}

}  // namespace

ProxyVpnCore::ProxyVpnCore(QObject *parent) : VpnTrafficSource(parent) {}

ProxyVpnCore::~ProxyVpnCore() = default;

void ProxyVpnCore::addStatus(ConnectionStatus status) {
    if (m_disposed) return;
    QMetaObject::invokeMethod(
        this,
        [this, status] {
            if (!m_disposed) emit statusChanged(status);
        },
        Qt::QueuedConnection);
}

template <typename Value>
void ProxyVpnCore::publish(void (ProxyVpnCore::*signal)(const Value &), Value value) {
    if (m_disposed) return;
    QMetaObject::invokeMethod(
        this,
        [this, signal, value = std::move(value)] {
            if (!m_disposed) (this->*signal)(value);
        },
        Qt::QueuedConnection);
}

// ---- initialisation and engine events

QCoro::Task<void> ProxyVpnCore::initialize() {
    try {
        auto initialising = ensureInitialized(Self(this));
        co_await std::move(initialising);
    } catch (const FacadeGone &) {
    }
}

QCoro::Task<void> ProxyVpnCore::ensureInitialized(Self self) {
    ensureAlive(self);
    if (self->m_initialized) co_return;
    // The client shares one initialisation among all its callers, and does
    // not keep a failed one.
    auto initialising = SingboxClient().initialize();
    co_await std::move(initialising);
    ensureAlive(self);
    self->listenCoreLogs();
    self->m_initialized = true;
}

void ProxyVpnCore::listenCoreLogs() {
    if (m_disposed || !m_engineSubscriptions.isEmpty()) return;
    EngineEvents *events = SingboxClient().events();
    m_engineSubscriptions
        << QObject::connect(events, &EngineEvents::coreLogReceived, this, &ProxyVpnCore::onCoreLog)
        << QObject::connect(events, &EngineEvents::faultOccurred, this, &ProxyVpnCore::onFault)
        << QObject::connect(events, &EngineEvents::outboundGroupsChanged, this, &ProxyVpnCore::onOutboundGroups)
        << QObject::connect(events, &EngineEvents::serviceStateChanged, this, &ProxyVpnCore::onServiceState)
        << QObject::connect(events, &EngineEvents::trafficStatsChanged, this, &ProxyVpnCore::onTrafficStats);
}

void ProxyVpnCore::onCoreLog(const QList<LogEntry> &entries) {
    for (const LogEntry &entry : entries)
        echo(QStringLiteral("singbox-go [%1] %2").arg(logLevelName(entry.level), entry.message));
}

void ProxyVpnCore::onFault(const QString &message) {
    echo(QStringLiteral("singbox-go [fault] ") + message);
    addStatus(ConnectionStatus::error);
}

void ProxyVpnCore::onOutboundGroups(const QList<OutboundGroup> &groups) {
    QHash<QString, qint64> latencies;
    for (const OutboundGroup &group : groups) {
        for (const OutboundGroupItem &item : group.items)
            if (item.urlTestTime || item.urlTestDelay > 0) latencies.insert(item.tag, item.urlTestDelay);
    }
    publish(&ProxyVpnCore::outboundLatenciesChanged, std::move(latencies));

    for (const OutboundGroup &group : groups) {
        if (group.tag != QLatin1String(SingboxClient::kProxyGroupTag)) continue;
        const QString selected = group.selected.trimmed();
        if (!selected.isEmpty() && selected != m_lastOutboundTag) {
            m_lastOutboundTag = selected;
            echo(QStringLiteral("singbox-go [outbound] ") + selected);
        }
        return;
    }
}

void ProxyVpnCore::onServiceState(ServiceState state) {
    switch (state) {
        case ServiceState::stopped:
            return addStatus(ConnectionStatus::disconnected);
        case ServiceState::starting:
            return addStatus(ConnectionStatus::connecting);
        case ServiceState::started:
            return addStatus(ConnectionStatus::connected);
        case ServiceState::stopping:
            return addStatus(ConnectionStatus::disconnecting);
    }
}

void ProxyVpnCore::onTrafficStats(const TrafficStats &stats) {
    publish<VpnTrafficStats>(&ProxyVpnCore::trafficStatsChanged, VpnTrafficStats{stats.downlinkTotal, stats.downlink});
}

void ProxyVpnCore::dispose() {
    m_disposed = true;
    for (const auto &subscription : std::as_const(m_engineSubscriptions)) QObject::disconnect(subscription);
    m_engineSubscriptions.clear();
}

// ---- the operation chain

template <typename T, typename Body>
QCoro::Task<T> ProxyVpnCore::runExclusive(T resultWhenGone, Body body) {
    const Self self(this);
    OperationChain::Turn turn(m_chain);
    co_await turn.wait();
    if (!self) co_return resultWhenGone;
    auto operation = body(self);
    co_return co_await std::move(operation);
}

QCoro::Task<ConnectResult> ProxyVpnCore::connect(QString profile, QString outboundTag) {
    return runExclusive<ConnectResult>(goneFailure(), [profile, outboundTag](Self self) {
        return connectSequence(std::move(self), profile, outboundTag);
    });
}

QCoro::Task<bool> ProxyVpnCore::disconnect() {
    return runExclusive<bool>(false, [](Self self) { return disconnectSequence(std::move(self)); });
}

QCoro::Task<bool> ProxyVpnCore::selectOutbound(QString outboundTag, bool resetConnections) {
    return runExclusive<bool>(false, [outboundTag, resetConnections](Self self) {
        return selectSequence(std::move(self), outboundTag, resetConnections);
    });
}

// ---- connect

QCoro::Task<ConnectResult> ProxyVpnCore::connectSequence(Self self, QString profile, QString outboundTag) {
    SingboxClient client;
    // Set once this call has asked the engine to start; before that a
    // started service is an older one, never this connect's success.
    bool startRequested = false;
    QString failure;
    try {
        auto initialising = ensureInitialized(self);
        co_await std::move(initialising);
        self->addStatus(ConnectionStatus::connecting);
        // The profile check's worker starts up while the service is probed
        // and asked for its state; it ends unused when the road ends before
        // the check.
        auto preparedCheck = client.prepareConfigCheck();

        auto permission = client.requestVPNPermission();
        const bool granted = co_await std::move(permission);
        ensureAlive(self);
        if (!granted) {
            self->addStatus(ConnectionStatus::disconnected);
            co_return ConnectFailure{QLatin1String(ConnectFailure::kPermissionDenied),
                                     QLatin1String(ConnectFailure::kPermissionDeniedMessage)};
        }

        auto stateQuery = client.getServiceState();
        const ServiceState state = co_await std::move(stateQuery);
        ensureAlive(self);
        if (state != ServiceState::stopped) {
            auto stopping = disconnectInternal(self);
            co_await std::move(stopping);
            auto stopped = waitUntilServiceStopped(self);
            co_await std::move(stopped);
            auto settling = pause(self, kSettleAfterStop);
            co_await std::move(settling);
        }

        auto checking = client.checkConfig(profile, std::move(preparedCheck));
        co_await std::move(checking);
        ensureAlive(self);

        std::optional<QString> startError;
        startRequested = true;
        try {
            auto starting = client.connect(SessionOptions{profile, NetworkMode::vpn});
            co_await std::move(starting);
        } catch (const std::exception &error) {
            startError = textOf(error);
        }
        ensureAlive(self);
        if (startError) echo(QStringLiteral("singbox-go [connect] plugin reported failure: ") + *startError);

        // Right after the start request the service may still report
        // stopped: only the time-out ends this wait.
        auto waiting = waitUntilServiceStarted(self, startError ? kStartTimeoutAfterFailedStart : kStartTimeout, true);
        const bool started = co_await std::move(waiting);
        if (started) {
            auto completing = completeConnect(self, outboundTag);
            if (!co_await std::move(completing)) co_return goneFailure();
            co_return ConnectSuccess{};
        }

        auto stopping = disconnectInternal(self);
        co_await std::move(stopping);
        self->addStatus(ConnectionStatus::disconnected);
        if (startError) co_return ConnectFailure{QLatin1String(ConnectFailure::kConnectFailed), *startError};
        co_return ConnectFailure{QLatin1String(ConnectFailure::kServiceNotReady),
                                 QLatin1String(ConnectFailure::kServiceNotReadyMessage)};
    } catch (const FacadeGone &) {
        failure.clear();
    } catch (const std::exception &error) {
        failure = textOf(error);
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!self) co_return goneFailure();

    if (startRequested) {
        auto startedNow = isServiceStartedNow();
        const bool started = co_await std::move(startedNow);
        if (!self) co_return goneFailure();
        if (started) {
            auto completing = completeConnect(self, outboundTag);
            if (!co_await std::move(completing)) co_return goneFailure();
            co_return ConnectSuccess{};
        }
    }
    self->addStatus(ConnectionStatus::error);
    co_return ConnectFailure{QLatin1String(ConnectFailure::kConnectFailed), failure};
}

// The service is started: settle, select the outbound, report connected.
// False when the facade went away meanwhile.
QCoro::Task<bool> ProxyVpnCore::completeConnect(Self self, QString outboundTag) {
    try {
        auto settling = pause(self, kSettleAfterStart);
        co_await std::move(settling);
        if (!outboundTag.isEmpty()) {
            auto selecting = selectSequence(self, outboundTag, false);
            co_await std::move(selecting);
        }
        ensureAlive(self);
    } catch (const FacadeGone &) {
        co_return false;
    }
    self->addStatus(ConnectionStatus::connected);
    co_return true;
}

// ---- disconnect

QCoro::Task<bool> ProxyVpnCore::disconnectSequence(Self self) {
    try {
        auto initialising = ensureInitialized(self);
        co_await std::move(initialising);
        self->addStatus(ConnectionStatus::disconnecting);
        auto stopping = disconnectInternal(self);
        co_await std::move(stopping);
        auto waiting = waitUntilServiceStopped(self);
        const bool stopped = co_await std::move(waiting);
        self->addStatus(stopped ? ConnectionStatus::disconnected : ConnectionStatus::error);
        co_return stopped;
    } catch (const FacadeGone &) {
        co_return false;
    } catch (...) {
    }
    if (self) self->addStatus(ConnectionStatus::error);
    co_return false;
}

// Closes the connections of a started service and asks the daemon to stop
// it. Errors go to the caller.
QCoro::Task<void> ProxyVpnCore::disconnectInternal(Self self) {
    ensureAlive(self);
    self->m_lastOutboundTag.reset();
    SingboxClient client;
    auto waiting = waitUntilServiceStarted(self, milliseconds(2000));
    if (co_await std::move(waiting)) {
        auto closing = client.closeAllConnections();
        co_await std::move(closing);
    }
    auto stopping = client.disconnect();
    co_await std::move(stopping);
    ensureAlive(self);
}

// ---- switching and connections

QCoro::Task<bool> ProxyVpnCore::selectSequence(Self self, QString outboundTag, bool resetConnections) {
    SingboxClient client;
    try {
        auto initialising = ensureInitialized(self);
        co_await std::move(initialising);
        for (int attempt = 1; attempt <= 3; ++attempt) {
            auto waiting = waitUntilServiceStarted(self, kStartTimeout);
            if (!co_await std::move(waiting)) {
                auto pausing = pause(self, milliseconds(attempt * 200));
                co_await std::move(pausing);
                continue;
            }
            try {
                // The engine often confirms within the settling pause; a
                // confirmation then must not be missed by the waits below.
                const SelectionWitness witness(client.events(), outboundTag);
                auto selecting = client.selectOutbound(outboundTag);
                co_await std::move(selecting);
                auto settling = pause(self, kSelectSettle);
                co_await std::move(settling);
                bool confirmed = witness.seen();
                if (!confirmed) {
                    auto confirming = waitForOutboundSelection(self, outboundTag, witness);
                    confirmed = co_await std::move(confirming);
                }
                if (!confirmed) {
                    auto pausing = pause(self, kUnconfirmedPause);
                    co_await std::move(pausing);
                }
                if (resetConnections) {
                    auto closing = closeAllSequence(self);
                    co_await std::move(closing);
                }
                co_return true;
            } catch (const std::exception &) {
                if (attempt == 3) co_return false;
            }
            auto pausing = pause(self, milliseconds(attempt * 300));
            co_await std::move(pausing);
        }
    } catch (...) {
    }
    co_return false;
}

QCoro::Task<bool> ProxyVpnCore::closeAllConnections() { return closeAllSequence(Self(this)); }

QCoro::Task<bool> ProxyVpnCore::closeAllSequence(Self self) {
    SingboxClient client;
    try {
        auto initialising = ensureInitialized(self);
        co_await std::move(initialising);
        auto waiting = waitUntilServiceStarted(self, milliseconds(3000));
        if (!co_await std::move(waiting)) co_return false;
        for (const milliseconds after : {milliseconds(80), milliseconds(120), milliseconds(160)}) {
            auto closing = client.closeAllConnections();
            co_await std::move(closing);
            auto pausing = pause(self, after);
            co_await std::move(pausing);
        }
        co_return true;
    } catch (...) {
    }
    co_return false;
}

QCoro::Task<void> ProxyVpnCore::urlTest(QString tag) {
    const Self self(this);
    try {
        auto initialising = ensureInitialized(self);
        co_await std::move(initialising);
        auto waiting = waitUntilServiceStarted(self, milliseconds(3000));
        if (!co_await std::move(waiting)) co_return;
        auto testing = SingboxClient().urlTest(std::move(tag));
        co_await std::move(testing);
    } catch (const FacadeGone &) {
    }
}

QCoro::Task<bool> ProxyVpnCore::isConnected() {
    const Self self(this);
    try {
        auto initialising = ensureInitialized(self);
        co_await std::move(initialising);
        const QDeadlineTimer deadline(TimeScale::ms(1500));
        while (true) {
            try {
                auto query = SingboxClient().getServiceState();
                if (co_await std::move(query) == ServiceState::started) co_return true;
            } catch (const std::exception &) {
            }
            if (deadline.hasExpired()) co_return false;
            auto pausing = pause(self, milliseconds(150));
            co_await std::move(pausing);
        }
    } catch (const FacadeGone &) {
    }
    co_return false;
}

QCoro::Task<VpnTrafficStats> ProxyVpnCore::getTrafficStats() {
    const Self self(this);
    try {
        auto initialising = ensureInitialized(self);
        co_await std::move(initialising);
    } catch (const FacadeGone &) {
        co_return VpnTrafficStats{};
    }
    auto reading = SingboxClient().getTrafficStats();
    const TrafficStats stats = co_await std::move(reading);
    co_return VpnTrafficStats{stats.downlinkTotal, stats.downlink};
}
