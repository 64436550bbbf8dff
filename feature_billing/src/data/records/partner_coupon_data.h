#pragma once

#include <QString>

#include "data/network/mappers/transfer_record.h"

// One coupon code of the partner.
struct PartnerCouponData {
    qint64 id = 0;
    QString value{};  // the coupon code

    TAVRINOR_RECORD(PartnerCouponData, id, value)
    TAVRINOR_JSON_KEYS(PartnerCouponData, "id", "value")
};
