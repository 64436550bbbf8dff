#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/record.h"

// An address from which the user's proxies may be used without credentials.
struct AccessIpModel {
    qint64 id = 0;
    QString name{};   // a label; the application creates entries without one
    QString value{};  // the IP address

    TAVRINOR_RECORD(AccessIpModel, id, name, value)
};
