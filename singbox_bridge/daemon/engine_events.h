#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <tuple>
#include <utility>

#include "singbox_bridge/daemon/log_entry.h"
#include "singbox_bridge/daemon/outbound_group.h"
#include "singbox_bridge/daemon/service_state.h"
#include "singbox_bridge/daemon/traffic_stats.h"

// The engine's five event streams as Qt signals, owned by the platform that
// runs the engine. Any number of listeners; each receives the events emitted
// while it is connected, and nothing is kept for later listeners (no replay).
// The platform hands each event to publish(), which emits the signal from the
// event loop once the producing step has finished, never inside it; so a
// plain connection suffices and a listener disconnected in between receives
// nothing more:
//   connect(events, &EngineEvents::serviceStateChanged, store, &Store::onState);
//
// Each stream is fed by a loop of the platform that starts when the stream's
// signal gets its first listener, or for every stream at once on start().
// Used on the Qt thread only.
class EngineEvents : public QObject {
    Q_OBJECT
public:
    enum class Stream { serviceState, outboundGroups, fault, coreLog, trafficStats };

    explicit EngineEvents(QObject *parent = nullptr);

    // Called with a stream when its signal goes from no listener to one, and
    // for every stream by start(). The platform starts the stream's loop.
    void setOnListen(std::function<void(Stream)> onListen);

    // Starts every stream without waiting for listeners.
    void start();

    bool hasListener(Stream stream) const;

    // Emits `signal` with `values` from the event loop, after the current step:
    //   events.publish(&EngineEvents::serviceStateChanged, ServiceState::started);
    // Dropped when this object is gone by then.
    template <typename... Params, typename... Values>
    void publish(void (EngineEvents::*signal)(Params...), Values &&...values) {
        QMetaObject::invokeMethod(
            this,
            [this, signal, arguments = std::make_tuple(std::forward<Values>(values)...)] {
                std::apply([&](const auto &...argument) { (this->*signal)(argument...); }, arguments);
            },
            Qt::QueuedConnection);
    }

signals:
    void serviceStateChanged(ServiceState state);
    void outboundGroupsChanged(const QList<OutboundGroup> &groups);
    // The error text of a fatal engine failure.
    void faultOccurred(const QString &message);
    void coreLogReceived(const QList<LogEntry> &entries);
    void trafficStatsChanged(const TrafficStats &stats);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    std::function<void(Stream)> m_onListen;
};
