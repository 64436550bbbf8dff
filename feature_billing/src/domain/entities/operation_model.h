#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/record.h"

// One payment into the balance, as the history shows it.
struct OperationModel {
    qint64 id = 0;
    QString amount{};  // formatted by the backend, shown as sent
    QString paymentSystem{};
    QString payDate{};

    TAVRINOR_RECORD(OperationModel, id, amount, paymentSystem, payDate)
};
