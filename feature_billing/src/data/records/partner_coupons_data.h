/*
 * The partner's coupon codes with their ids, plus whether another coupon may be created.
 * PartnerCouponsDataMapper keeps only the codes.
 */
#pragma once

#include <QList>

#include "data/network/mappers/transfer_record.h"
#include "feature_billing/src/data/records/partner_coupon_data.h"

// GET "/pp/coupons".
struct PartnerCouponsData {
    QList<PartnerCouponData> coupons{};
    bool canCreate = false;

    TAVRINOR_RECORD(PartnerCouponsData, coupons, canCreate)
    TAVRINOR_JSON_KEYS(PartnerCouponsData, "coupons", "can_create")
};
