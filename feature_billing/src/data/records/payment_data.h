/*
 * One decoded payment system. Every member is optional, so PaymentDataMapper chooses the fallback
 * for each absent one: empty text, false or no methods.
 */
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"
#include "feature_billing/src/data/records/payment_method_data.h"

// One payment system of GET "/payment-methods".
struct PaymentData {
    std::optional<QString> name{};
    std::optional<QString> descriptionEn{};
    std::optional<QString> descriptionRu{};
    std::optional<QString> logoPath{};
    std::optional<QString> logoPath2{};
    std::optional<bool> debug{};
    // Each element is decoded as a PaymentMethodData; the list keeps the order it arrived in.
    std::optional<QList<PaymentMethodData>> methods{};

    TAVRINOR_RECORD(PaymentData, name, descriptionEn, descriptionRu, logoPath, logoPath2, debug, methods)
    TAVRINOR_JSON_KEYS(PaymentData, "name", "description_en", "description_ru", "logo_path", "logo_path_2", "debug",
                       "methods")
};
