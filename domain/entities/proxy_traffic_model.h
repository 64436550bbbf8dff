#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/record.h"

// Traffic counted locally for one proxy.
struct ProxyTrafficModel {
    QString trafficKey{};  // "guest:<id>" for a local proxy
    qint64 downloadedBytes = 0;

    TAVRINOR_RECORD(ProxyTrafficModel, trafficKey, downloadedBytes)
};

// The last reading of the proxy engine's cumulative download counter for the
// proxy being tracked; a later reading adds only the growth beyond it.
struct ProxyTrafficCheckpointModel {
    QString trafficKey{};
    qint64 singboxDownloadedBytes = 0;

    TAVRINOR_RECORD(ProxyTrafficCheckpointModel, trafficKey, singboxDownloadedBytes)
};
