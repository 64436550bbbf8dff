#pragma once

#include <QCoroTask>
#include <QObject>

#include "universal_app_tavrinor/vpn/connection_status.h"

// What traffic accounting needs of the connection facade: its
// initialisation, the engine's last traffic report on request, and each new
// report as it arrives.
class VpnTrafficSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QCoro::Task<void> initialize() = 0;
    virtual QCoro::Task<VpnTrafficStats> getTrafficStats() = 0;

signals:
    void trafficStatsChanged(const VpnTrafficStats &stats);
};
