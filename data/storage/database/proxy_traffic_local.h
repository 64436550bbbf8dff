#pragma once

#include <QString>
#include <QtGlobal>

// The one checkpoint of the proxy engine's byte counter (always id 1).
struct ProxyTrafficCheckpointLocal {
    static constexpr qint64 fixedId = 1;
    qint64 id = fixedId;
    QString trafficKey;
    qint64 singboxDownloadedBytes = 0;

    friend bool operator==(const ProxyTrafficCheckpointLocal &, const ProxyTrafficCheckpointLocal &) = default;
};

// Traffic counted for one proxy; one row per traffic key.
struct ProxyTrafficLocal {
    qint64 id = 0;  // assigned by the database
    QString trafficKey;
    qint64 downloadedBytes = 0;

    friend bool operator==(const ProxyTrafficLocal &, const ProxyTrafficLocal &) = default;
};
