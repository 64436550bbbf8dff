/*
 * Turns a decoded price calculation into its entity, dividing both amounts by 100 (12345
 * hundredths gives 123.45) and delegating the coupon to CouponDataMapper.
 */
#include "feature_billing/src/data/mappers/calc_amount_data_mapper.h"

#include "feature_billing/src/data/mappers/coupon_data_mapper.h"

CalcAmountModel CalcAmountDataMapper::toModel(const std::optional<CalcAmountData> &data) {
    if (!data) return {};
    // The amounts arrive in hundredths.
    return CalcAmountModel{
        .amount = data->amount.value_or(0) / 100,
        .initialAmount = data->initialAmount.value_or(0) / 100,
        .coupon = CouponDataMapper::toModel(data->coupon),
        .id = data->id.value_or(0),
    };
}
