/*
 * Describes one payment system for topping up the balance: English and Russian descriptions, two
 * logo paths, a debug flag, and the payment methods it offers.
 */
#pragma once

#include <QList>
#include <QString>

#include "feature_billing/src/domain/entities/payment_method_model.h"
#include "shared/record.h"

// A payment system offered for topping up the balance.
struct PaymentModel {
    QString name{};
    QString descriptionEn{};
    QString descriptionRu{};
    QString logoPath{};
    QString logoPath2{};
    bool debug = false;
    QList<PaymentMethodModel> methods{};

    TAVRINOR_RECORD(PaymentModel, name, descriptionEn, descriptionRu, logoPath, logoPath2, debug, methods)
};
