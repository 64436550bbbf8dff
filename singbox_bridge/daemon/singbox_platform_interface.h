#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>

#include "singbox_bridge/daemon/engine_events.h"
#include "singbox_bridge/daemon/engine_options.h"
#include "singbox_bridge/daemon/log_entry.h"
#include "singbox_bridge/daemon/outbound_group.h"
#include "singbox_bridge/daemon/service_state.h"
#include "singbox_bridge/daemon/session_options.h"
#include "singbox_bridge/daemon/traffic_stats.h"

// The platform that runs the proxy engine, as the proxy core client sees it.
// One implementation is installed for the whole process (instance()).
// Asynchronous operations fail by throwing (StateError, GrpcError, ...).
class SingboxPlatformInterface {
public:
    virtual ~SingboxPlatformInterface() = default;

    virtual QCoro::Task<void> initialize(EngineOptions options) = 0;
    // Completes when the engine service accepted the profile.
    virtual QCoro::Task<void> connect(SessionOptions options) = 0;
    // Completes when the engine service accepted the stop.
    virtual QCoro::Task<void> disconnect() = 0;
    // Fails when the profile is rejected.
    virtual QCoro::Task<void> checkConfig(QString content) = 0;

    // What an implementation starts ahead of a profile check; it ends with
    // this object when the check does not take it.
    class PreparedCheck {
    public:
        virtual ~PreparedCheck() = default;
    };
    // A profile check follows soon: an implementation whose check needs a slow
    // start (a process) begins it now, so that the start overlaps the caller's
    // other waits. Nothing is asked of the engine service. By default there
    // is nothing to begin.
    virtual std::unique_ptr<PreparedCheck> prepareConfigCheck() { return nullptr; }
    // checkConfig(content), on what prepareConfigCheck() began when it can.
    virtual QCoro::Task<void> checkPreparedConfig(QString content, std::unique_ptr<PreparedCheck> prepared) {
        prepared.reset();
        return checkConfig(std::move(content));
    }
    // True when the engine service is installed, current and reachable; false
    // when the user declined.
    virtual QCoro::Task<bool> requestVPNPermission() = 0;
    virtual QCoro::Task<ServiceState> getServiceState() = 0;
    virtual QCoro::Task<void> selectOutbound(QString groupTag, QString outboundTag) = 0;
    virtual QCoro::Task<void> urlTest(QString groupTag) = 0;
    virtual QCoro::Task<void> closeAllConnections() = 0;
    virtual QCoro::Task<TrafficStats> getTrafficStats() = 0;

    // The engine's event streams (state, groups, faults, log, traffic) as Qt
    // signals of an object that lives as long as this implementation.
    virtual EngineEvents *events() = 0;

    // The installed implementation; StateError "SingboxPlatformInterface not
    // initialized" while none is.
    static std::shared_ptr<SingboxPlatformInterface> instance();
    // Replaces whatever was installed.
    static void setInstance(std::shared_ptr<SingboxPlatformInterface> implementation);
    // Empties the slot (tests).
    static void resetInstance();
};
