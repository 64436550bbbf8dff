#pragma once

#include <QList>
#include <QtGlobal>

#include "shared/record.h"

// One price row of a subscription type for one period.
struct PricesModel {
    QList<qint64> quantity{};  // [lowest, highest] number of proxies, both inclusive
    qint64 period = 0;         // days
    double periodPrice = 0;    // price of one proxy for the period, as sent

    TAVRINOR_RECORD(PricesModel, quantity, period, periodPrice)
};
