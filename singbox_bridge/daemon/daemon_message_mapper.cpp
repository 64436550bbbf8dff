/*
 * Turns daemon protocol messages into the application's types with static, stateless functions.
 * The lists are built by calling the single-item mappers in protocol order. Enum values the
 * switches do not name fall back to a default.
 */
#include "singbox_bridge/daemon/daemon_message_mapper.h"

#include <QDateTime>

ServiceState DaemonMessageMapper::toServiceState(int status) {
    switch (status) {
        case daemon_pb::ServiceStatus::STARTING:
            return ServiceState::starting;
        case daemon_pb::ServiceStatus::STARTED:
            return ServiceState::started;
        case daemon_pb::ServiceStatus::STOPPING:
            return ServiceState::stopping;
        default:
            // IDLE, and any value not named above, maps to stopped.
            return ServiceState::stopped;
    }
}

LogLevel DaemonMessageMapper::toLogLevel(int level) {
    switch (level) {
        case daemon_pb::TRACE:
            return LogLevel::trace;
        case daemon_pb::DEBUG:
            return LogLevel::debug;
        case daemon_pb::WARN:
            return LogLevel::warn;
        case daemon_pb::ERROR:
            return LogLevel::error;
        case daemon_pb::FATAL:
            return LogLevel::fatal;
        case daemon_pb::PANIC:
            return LogLevel::panic;
        default:
            // INFO, and any value not named above, maps to info.
            return LogLevel::info;
    }
}

LogEntry DaemonMessageMapper::toLogEntry(const daemon_pb::Log_Message &message) {
    return LogEntry{toLogLevel(message.level()), QString::fromStdString(message.message())};
}

QList<LogEntry> DaemonMessageMapper::toLogEntries(const daemon_pb::Log &log) {
    QList<LogEntry> entries;
    // Reserving ahead avoids regrowing the list while the entries are added.
    entries.reserve(log.messages_size());
    for (const auto &message : log.messages()) entries.append(toLogEntry(message));
    return entries;
}

TrafficStats DaemonMessageMapper::toTrafficStats(const daemon_pb::Status &status) {
    TrafficStats stats;
    stats.uplink = status.uplink();
    stats.downlink = status.downlink();
    stats.uplinkTotal = status.uplinktotal();
    stats.downlinkTotal = status.downlinktotal();
    stats.memory = static_cast<qint64>(status.memory());
    stats.goroutines = status.goroutines();
    stats.connectionsIn = status.connectionsin();
    stats.connectionsOut = status.connectionsout();
    return stats;
}

OutboundGroup DaemonMessageMapper::toOutboundGroup(const daemon_pb::Group &group) {
    OutboundGroup mapped;
    mapped.tag = QString::fromStdString(group.tag());
    mapped.selected = QString::fromStdString(group.selected());
    mapped.items.reserve(group.items_size());
    for (const auto &item : group.items()) {
        OutboundGroupItem mappedItem;
        mappedItem.tag = QString::fromStdString(item.tag());
        mappedItem.urlTestDelay = item.urltestdelay();
        // A time of 0 means no test has run, so urlTestTime is left unset.
        if (item.urltesttime() != 0) mappedItem.urlTestTime = QDateTime::fromSecsSinceEpoch(item.urltesttime());
        mapped.items.append(std::move(mappedItem));
    }
    return mapped;
}

QList<OutboundGroup> DaemonMessageMapper::toOutboundGroups(const daemon_pb::Groups &groups) {
    QList<OutboundGroup> mapped;
    mapped.reserve(groups.group_size());
    // Groups keep the order they have in the message.
    for (const auto &group : groups.group()) mapped.append(toOutboundGroup(group));
    return mapped;
}
