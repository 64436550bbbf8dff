/*
 * Checks the value types the daemon layer reports, and DaemonMessageMapper's translation of
 * protobuf messages into them. It covers the text forms of states, modes and log entries,
 * EngineOptions defaults and withPaths, and the error thrown for an empty platform slot. It also
 * covers how absent fields, unknown enum numbers and an out-of-range counter are mapped.
 */
#include <gtest/gtest.h>

#include "singbox_bridge/daemon/daemon_message_mapper.h"
#include "singbox_bridge/daemon/engine_options.h"
#include "singbox_bridge/daemon/session_options.h"
#include "singbox_bridge/daemon/singbox_platform_interface.h"
#include "singbox_bridge/daemon/state_error.h"

namespace {

TEST(ReportedTypesTest, TextForms) {
    EXPECT_EQ(serviceStateName(ServiceState::started), QStringLiteral("ServiceState.started"));
    EXPECT_EQ(serviceStateName(ServiceState::stopped), QStringLiteral("ServiceState.stopped"));
    EXPECT_EQ(networkModeName(NetworkMode::vpn), QStringLiteral("NetworkMode.vpn"));
    // A log entry prints its level in upper case in brackets, followed by a space even when the
    // text is empty.
    EXPECT_EQ((LogEntry{LogLevel::warn, QStringLiteral("slow DNS")}).toString(), QStringLiteral("[WARN] slow DNS"));
    EXPECT_EQ((LogEntry{LogLevel::panic, QStringLiteral("boom")}).toString(), QStringLiteral("[PANIC] boom"));
    EXPECT_EQ((LogEntry{LogLevel::info, QString()}).toString(), QStringLiteral("[INFO] "));
}

// withPaths returns a copy that keeps paths already set ("/own/base") and fills only the unset
// ones. controlPort passes through unchanged.
TEST(ReportedTypesTest, WithPathsFillsOnlyUnsetPaths) {
    EXPECT_EQ(EngineOptions::defaults().controlPort, 10086);
    EXPECT_FALSE(EngineOptions::defaults().basePath.has_value());

    EngineOptions options;
    options.basePath = QStringLiteral("/own/base");
    options.controlPort = 4242;
    const EngineOptions filled = options.withPaths(QStringLiteral("/b"), QStringLiteral("/t"), QStringLiteral("/w"));
    EXPECT_EQ(filled.basePath, QStringLiteral("/own/base"));
    EXPECT_EQ(filled.tempPath, QStringLiteral("/t"));
    EXPECT_EQ(filled.workingPath, QStringLiteral("/w"));
    EXPECT_EQ(filled.controlPort, 4242);
    EXPECT_FALSE(options.tempPath.has_value());  // the original is unchanged
}

TEST(ReportedTypesTest, EmptyPlatformSlotIsAStateError) {
    // With the slot emptied, instance() throws a StateError rather than returning nothing.
    SingboxPlatformInterface::resetInstance();
    try {
        SingboxPlatformInterface::instance();
        FAIL() << "expected a state error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("SingboxPlatformInterface not initialized"));
    }
}

TEST(DaemonMessageMapperTest, AbsentFieldsReadAsTheZeroValues) {
    // A default ServiceStatus holds status 0, IDLE, which maps to stopped. A default log message
    // holds level 0, which maps to panic.
    EXPECT_EQ(DaemonMessageMapper::toServiceState(daemon_pb::ServiceStatus().status()), ServiceState::stopped);
    EXPECT_EQ(DaemonMessageMapper::toLogEntry(daemon_pb::Log_Message()).level, LogLevel::panic);
    EXPECT_TRUE(DaemonMessageMapper::toTrafficStats(daemon_pb::Status()).isEmpty());

    daemon_pb::Group group;
    group.set_tag("proxy");
    group.set_selected("b");
    // The untested item's urltesttime of 0 maps to no time at all, not to the epoch.
    daemon_pb::GroupItem *untested = group.add_items();
    untested->set_tag("a");
    daemon_pb::GroupItem *tested = group.add_items();
    tested->set_tag("b");
    tested->set_urltesttime(1700000000);
    tested->set_urltestdelay(120);
    const OutboundGroup mapped = DaemonMessageMapper::toOutboundGroup(group);
    EXPECT_EQ(mapped.tag, QStringLiteral("proxy"));
    EXPECT_EQ(mapped.selected, QStringLiteral("b"));
    ASSERT_EQ(mapped.items.size(), 2);
    EXPECT_FALSE(mapped.items[0].urlTestTime.has_value());
    EXPECT_EQ(mapped.items[0].urlTestDelay, 0);
    ASSERT_TRUE(mapped.items[1].urlTestTime.has_value());
    // A test time given in seconds since the epoch comes back as a local-time QDateTime holding
    // the same second count.
    EXPECT_EQ(mapped.items[1].urlTestTime->toSecsSinceEpoch(), 1700000000);
    EXPECT_EQ(mapped.items[1].urlTestTime->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(mapped.items[1].urlTestDelay, 120);
}

TEST(DaemonMessageMapperTest, StatusTable) {
    // IDLE and FATAL both map to stopped, and an unlisted number such as 99 falls back to stopped
    // as well.
    const std::pair<int, ServiceState> cases[] = {
        {daemon_pb::ServiceStatus::IDLE, ServiceState::stopped},
        {daemon_pb::ServiceStatus::STARTING, ServiceState::starting},
        {daemon_pb::ServiceStatus::STARTED, ServiceState::started},
        {daemon_pb::ServiceStatus::STOPPING, ServiceState::stopping},
        {daemon_pb::ServiceStatus::FATAL, ServiceState::stopped},
        {99, ServiceState::stopped},
    };
    for (const auto &[status, expected] : cases)
        EXPECT_EQ(DaemonMessageMapper::toServiceState(status), expected) << status;
}

TEST(DaemonMessageMapperTest, LevelTable) {
    // Each protobuf level maps to its namesake. An unlisted number such as 42 falls back to info,
    // whereas a level left unset reads as 0 and gives panic.
    const std::pair<int, LogLevel> cases[] = {
        {daemon_pb::PANIC, LogLevel::panic}, {daemon_pb::FATAL, LogLevel::fatal},
        {daemon_pb::ERROR, LogLevel::error}, {daemon_pb::WARN, LogLevel::warn},
        {daemon_pb::INFO, LogLevel::info},   {daemon_pb::DEBUG, LogLevel::debug},
        {daemon_pb::TRACE, LogLevel::trace}, {42, LogLevel::info},
    };
    for (const auto &[level, expected] : cases) EXPECT_EQ(DaemonMessageMapper::toLogLevel(level), expected) << level;
}

TEST(DaemonMessageMapperTest, TrafficAndLogs) {
    daemon_pb::Status status;
    status.set_uplink(1);
    status.set_downlink(2);
    status.set_uplinktotal(3);
    status.set_downlinktotal(4);
    // The largest quint64 does not fit the signed memory field of TrafficStats and reads back as
    // -1.
    status.set_memory(std::numeric_limits<quint64>::max());
    status.set_goroutines(6);
    status.set_connectionsin(7);
    status.set_connectionsout(8);
    status.set_trafficavailable(true);
    EXPECT_EQ(DaemonMessageMapper::toTrafficStats(status), (TrafficStats{1, 2, 3, 4, -1, 6, 7, 8}));

    daemon_pb::Log log;
    log.set_reset(true);
    auto *first = log.add_messages();
    first->set_level(daemon_pb::WARN);
    first->set_message("one");
    // The second message gets no level, so it maps to panic, as an absent level does elsewhere.
    log.add_messages()->set_message("two");
    EXPECT_EQ(DaemonMessageMapper::toLogEntries(log),
              (QList<LogEntry>{{LogLevel::warn, QStringLiteral("one")}, {LogLevel::panic, QStringLiteral("two")}}));
}

}  // namespace
