#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/record.h"

// One payment method of a payment system; `id` goes back as "payment_method".
struct PaymentMethodModel {
    qint64 id = 0;
    QString nameEn{};
    QString nameRu{};
    QString descriptionEn{};
    QString descriptionRu{};
    QString iconPath{};
    QString iconPath2{};
    bool debug = false;

    TAVRINOR_RECORD(PaymentMethodModel, id, nameEn, nameRu, descriptionEn, descriptionRu, iconPath, iconPath2, debug)
};
