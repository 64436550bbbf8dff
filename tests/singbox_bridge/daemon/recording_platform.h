/*
 * Stands in for the engine platform in tests that must not reach a daemon. Most calls append a
 * line to `calls` and finish at once, and the two getters return fixed values. initialize waits 5
 * ms, then either stores its options or throws. Tests read `calls`, `options` and `engineEvents`
 * directly.
 */
#pragma once

#include <QCoroTimer>
#include <QStringList>
#include <chrono>
#include <optional>

#include "singbox_bridge/daemon/singbox_platform_interface.h"
#include "singbox_bridge/daemon/state_error.h"

namespace test {

// An engine platform that records what reaches it and answers at once
// (initialisation after a short pause), for tests that must not reach a
// daemon.
class RecordingPlatform : public SingboxPlatformInterface {
public:
    std::optional<EngineOptions> options;
    QStringList calls;
    // The number of initialize calls that throw before one succeeds: with 2, the first two fail
    // with a StateError and the third stores its options.
    int failInitialisations = 0;

    QCoro::Task<void> initialize(EngineOptions engineOptions) override {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));  // suspends, like the real one could
        // The post-decrement tests the old value, so the counter keeps dropping below zero on
        // later calls. A failed call leaves `options` unchanged.
        if (failInitialisations-- > 0) throw StateError(QStringLiteral("cannot initialise"));
        options = std::move(engineOptions);
    }
    // co_return of the void record() call records the call and completes the task in one step.
    QCoro::Task<void> connect(SessionOptions) override { co_return record(QStringLiteral("connect")); }
    QCoro::Task<void> disconnect() override { co_return record(QStringLiteral("disconnect")); }
    QCoro::Task<void> checkConfig(QString content) override {
        co_return record(QStringLiteral("checkConfig ") + content);
    }
    QCoro::Task<bool> requestVPNPermission() override {
        record(QStringLiteral("requestVPNPermission"));
        co_return true;
    }
    QCoro::Task<ServiceState> getServiceState() override { co_return ServiceState::started; }
    QCoro::Task<void> selectOutbound(QString group, QString outbound) override {
        co_return record(QStringLiteral("selectOutbound %1 %2").arg(group, outbound));
    }
    QCoro::Task<void> urlTest(QString group) override { co_return record(QStringLiteral("urlTest ") + group); }
    QCoro::Task<void> closeAllConnections() override { co_return record(QStringLiteral("closeAllConnections")); }
    // Fixed stats of 1 to 8, matching the eight fields in their order.
    QCoro::Task<TrafficStats> getTrafficStats() override { co_return TrafficStats{1, 2, 3, 4, 5, 6, 7, 8}; }
    EngineEvents *events() override { return &engineEvents; }

    EngineEvents engineEvents;

private:
    void record(const QString &call) { calls.append(call); }
};

}  // namespace test
