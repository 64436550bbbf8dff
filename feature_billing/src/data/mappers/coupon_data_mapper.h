#pragma once

#include <optional>

#include "feature_billing/src/data/records/coupon_data.h"
#include "feature_billing/src/domain/entities/coupon_model.h"

class CouponDataMapper {
public:
    // A missing record gives the empty CouponModel.
    static CouponModel toModel(const std::optional<CouponData> &data);
};
