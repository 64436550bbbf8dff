/*
 * Formats all eight counters in declaration order, each %n filled by the matching arg() call; the
 * default snapshot, which isEmpty() treats as no data, prints every field as 0.
 */
#include "singbox_bridge/daemon/traffic_stats.h"

QString TrafficStats::toString() const {
    return QStringLiteral(
               "TrafficStats(uplink: %1, downlink: %2, uplinkTotal: %3, downlinkTotal: %4, memory: %5, goroutines: %6, "
               "connectionsIn: %7, connectionsOut: %8)")
        .arg(uplink)
        .arg(downlink)
        .arg(uplinkTotal)
        .arg(downlinkTotal)
        .arg(memory)
        .arg(goroutines)
        .arg(connectionsIn)
        .arg(connectionsOut);
}
