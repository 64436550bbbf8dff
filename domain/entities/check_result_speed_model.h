#pragma once

#include <QtGlobal>

#include "domain/entities/proxy_model.h"

// The outcome of the speed test through one proxy. A plain record.
struct CheckResultSpeedModel {
    ProxyModel proxy{};
    qint64 ping = -1;       // milliseconds; -1 when not measured
    double download = 0.0;  // megabits per second; 0 when not measured
    double upload = 0.0;
};
