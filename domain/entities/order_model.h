#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/record.h"

// One order of the user. ipType and ipVersion stay the backend's codes.
struct OrderModel {
    qint64 id = 0;
    QString createDate{};
    qint64 ipType = 1;     // IpType code: 1 dedicated, 2 shared
    qint64 ipVersion = 4;  // IpVersion code: 4 or 6
    QString countryId{};
    qint64 proxyCount = 0;
    QString earliestDateEnd{};

    TAVRINOR_RECORD(OrderModel, id, createDate, ipType, ipVersion, countryId, proxyCount, earliestDateEnd)
};
