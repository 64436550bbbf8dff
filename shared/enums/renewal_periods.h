#pragma once

#include <QList>
#include <QtGlobal>

// The renewal periods offered in days, in menu order.
inline const QList<qint64> &renewalPeriods() {
    static const QList<qint64> periods{5, 30, 90, 360};
    return periods;
}
