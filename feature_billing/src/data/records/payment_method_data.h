#pragma once

#include <QString>

#include "data/network/mappers/transfer_record.h"

// One method of a payment system; a missing key gives the default.
struct PaymentMethodData {
    qint64 id = 0;
    QString nameEn{};
    QString nameRu{};
    QString descriptionEn{};
    QString descriptionRu{};
    QString iconPath{};
    QString iconPath2{};
    bool debug = false;

    TAVRINOR_RECORD(PaymentMethodData, id, nameEn, nameRu, descriptionEn, descriptionRu, iconPath, iconPath2, debug)
    TAVRINOR_JSON_KEYS(PaymentMethodData, "id", "name_en", "name_ru", "description_en", "description_ru", "icon_path",
                       "icon_path_2", "debug")
};
