#pragma once

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "singbox_bridge/daemon/log_entry.h"
#include "singbox_bridge/daemon/outbound_group.h"
#include "singbox_bridge/daemon/service_state.h"
#include "singbox_bridge/daemon/traffic_stats.h"
#include "universal_app_tavrinor/vpn/connection_status.h"
#include "universal_app_tavrinor/vpn/operation_chain.h"
#include "universal_app_tavrinor/vpn/vpn_traffic_source.h"

// The engine's own log, its faults and its outbound switches, echoed to the
// debug console as "singbox-go [<level or topic>] <text>" lines. Kept apart
// from the in-app log on purpose.
Q_DECLARE_LOGGING_CATEGORY(lcSingboxGo)

// The one object through which the application drives the proxy engine (the
// proxy store owns exactly one). It runs connect, disconnect and outbound
// switching one at a time in call order, waits for the engine service to
// reach the states it needs, and re-publishes the engine's service states,
// faults, traffic and latencies as its own signals.
//
// Every signal is queued: it is emitted from the event loop after the step
// that produced it, in the order produced, and only to listeners connected by
// then (nothing is replayed). After dispose() nothing more is emitted.
//
// The facade may be destroyed while an operation waits: the operation ends at
// its next resumption (connect then yields a failure, the others false)
// without touching the destroyed object. Neither dispose() nor destruction
// stops the engine, so a connection outlives the facade.
//
// Waits take their durations through TimeScale. UI thread only.
class ProxyVpnCore : public VpnTrafficSource {
    Q_OBJECT
public:
    using milliseconds = std::chrono::milliseconds;

    // A running service is stopped before a connect, then given this long.
    static constexpr milliseconds kSettleAfterStop{600};
    // Started: this long before the outbound is selected.
    static constexpr milliseconds kSettleAfterStart{300};
    // Waits for the started state during a connect.
    static constexpr milliseconds kStartTimeout{10000};
    static constexpr milliseconds kStartTimeoutAfterFailedStart{20000};
    static constexpr milliseconds kStopTimeout{15000};
    static constexpr milliseconds kStatePollInterval{100};
    // A switch: the pause after the select request, the confirmation's
    // window, its first and later waits, its pause after a miss, and the
    // pause after an unconfirmed switch.
    static constexpr milliseconds kSelectSettle{120};
    static constexpr milliseconds kConfirmWindow{3000};
    static constexpr milliseconds kConfirmFirstWait{1000};
    static constexpr milliseconds kConfirmWait{400};
    static constexpr milliseconds kConfirmRetryPause{80};
    static constexpr milliseconds kUnconfirmedPause{300};

    explicit ProxyVpnCore(QObject *parent = nullptr);
    ~ProxyVpnCore() override;

    // Initialises the proxy core client (once per process) and subscribes to
    // the engine's events (once per facade). A failure reaches the caller
    // and is not kept: the next call tries again. Every operation below
    // calls it first.
    QCoro::Task<void> initialize() override;

    // Serialised. Connects the whole computer through the profile (the
    // complete sing-box profile text) and selects `outboundTag` in the
    // selector "proxy" once started (empty: nothing). Never throws.
    QCoro::Task<ConnectResult> connect(QString profile, QString outboundTag);
    // Serialised. True when the engine service was seen stopped.
    QCoro::Task<bool> disconnect();
    // Serialised. True when the select request was accepted (also when the
    // engine did not confirm the switch in time).
    QCoro::Task<bool> selectOutbound(QString outboundTag, bool resetConnections);

    // Not serialised: may run beside the operations above.
    // True when the three close requests were sent.
    QCoro::Task<bool> closeAllConnections();
    // Starts a latency test of a group or outbound when the service is
    // started within 3 s; the engine's errors reach the caller.
    QCoro::Task<void> urlTest(QString tag);
    // True when the engine service reports started within 1.5 s.
    QCoro::Task<bool> isConnected();
    // The engine's last traffic report.
    QCoro::Task<VpnTrafficStats> getTrafficStats() override;
    // The engine keeps no log of its own for the application: always empty.
    QString getNativeLog() const { return QString(); }

    // Ends the subscriptions and the signals. Neither stops the engine nor
    // waits for a running operation.
    void dispose();

signals:
    void statusChanged(ConnectionStatus status);
    // Per outbound-group report of the engine: every tested member's delay
    // in milliseconds, by tag (a tag in several groups: the last group's).
    void outboundLatenciesChanged(const QHash<QString, qint64> &latencies);

private:
    using Self = QPointer<ProxyVpnCore>;

    template <typename T, typename Body>
    QCoro::Task<T> runExclusive(T resultWhenGone, Body body);

    static QCoro::Task<void> ensureInitialized(Self self);
    static QCoro::Task<ConnectResult> connectSequence(Self self, QString profile, QString outboundTag);
    static QCoro::Task<bool> completeConnect(Self self, QString outboundTag);
    static QCoro::Task<bool> disconnectSequence(Self self);
    static QCoro::Task<void> disconnectInternal(Self self);
    static QCoro::Task<bool> selectSequence(Self self, QString outboundTag, bool resetConnections);
    static QCoro::Task<bool> closeAllSequence(Self self);

    void listenCoreLogs();
    void onCoreLog(const QList<LogEntry> &entries);
    void onFault(const QString &message);
    void onOutboundGroups(const QList<OutboundGroup> &groups);
    void onServiceState(ServiceState state);
    void onTrafficStats(const TrafficStats &stats);

    void addStatus(ConnectionStatus status);
    // Emits `signal` with `value` from the event loop, unless disposed by then.
    template <typename Value>
    void publish(void (ProxyVpnCore::*signal)(const Value &), Value value);

    std::shared_ptr<OperationChain> m_chain = OperationChain::create();
    QList<QMetaObject::Connection> m_engineSubscriptions;
    std::optional<QString> m_lastOutboundTag;  // last echoed; forgotten on every internal disconnect
    bool m_initialized = false;
    bool m_disposed = false;
};
