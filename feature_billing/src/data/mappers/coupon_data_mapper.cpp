/*
 * Turns a decoded coupon into its entity; a missing name or percent becomes empty or 0.
 */
#include "feature_billing/src/data/mappers/coupon_data_mapper.h"

CouponModel CouponDataMapper::toModel(const std::optional<CouponData> &data) {
    if (!data) return {};
    return CouponModel{.name = data->name.value_or(QString()), .percent = data->percent.value_or(0)};
}
