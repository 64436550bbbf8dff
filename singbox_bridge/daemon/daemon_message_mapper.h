#pragma once

#include <QList>

#include "singbox_bridge/daemon/log_entry.h"
#include "singbox_bridge/daemon/outbound_group.h"
#include "singbox_bridge/daemon/service_state.h"
#include "singbox_bridge/daemon/traffic_stats.h"
#include "singbox_bridge/proto/daemon_protocol.h"

// Daemon messages to the reported types. Absent fields read as the protocol's
// zero values: an absent status is IDLE (stopped), an absent level PANIC, an
// absent URL-test time 0 (no test).
class DaemonMessageMapper {
public:
    // STARTING, STARTED, STOPPING as such; IDLE, FATAL and anything else: stopped.
    static ServiceState toServiceState(int status);
    // INFO and any unknown value: info.
    static LogLevel toLogLevel(int level);
    static LogEntry toLogEntry(const daemon_pb::Log_Message &message);
    static QList<LogEntry> toLogEntries(const daemon_pb::Log &log);
    static TrafficStats toTrafficStats(const daemon_pb::Status &status);
    static OutboundGroup toOutboundGroup(const daemon_pb::Group &group);
    static QList<OutboundGroup> toOutboundGroups(const daemon_pb::Groups &groups);
};
