#pragma once

#include <QString>
#include <QtGlobal>

// One snapshot of the engine's counters. All zeros stands for "no data".
struct TrafficStats {
    qint64 uplink = 0;          // current send rate, as the daemon reports it
    qint64 downlink = 0;        // current receive rate, as the daemon reports it
    qint64 uplinkTotal = 0;     // bytes sent since the engine started
    qint64 downlinkTotal = 0;   // bytes received since the engine started
    qint64 memory = 0;          // memory in use by the engine
    qint64 goroutines = 0;      // concurrent tasks inside the engine
    qint64 connectionsIn = 0;   // open inbound connections
    qint64 connectionsOut = 0;  // open outbound connections

    bool isEmpty() const { return *this == TrafficStats{}; }
    QString toString() const;

    friend bool operator==(const TrafficStats &, const TrafficStats &) = default;
};
