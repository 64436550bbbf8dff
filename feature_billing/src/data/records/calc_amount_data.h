#pragma once

#include <optional>

#include "data/network/mappers/transfer_record.h"
#include "feature_billing/src/data/records/coupon_data.h"

// One element of POST "/order/amounts"; the amounts are in hundredths.
struct CalcAmountData {
    std::optional<double> amount{};
    std::optional<double> initialAmount{};
    std::optional<CouponData> coupon{};
    std::optional<qint64> id{};

    TAVRINOR_RECORD(CalcAmountData, amount, initialAmount, coupon, id)
    TAVRINOR_JSON_KEYS(CalcAmountData, "amount", "initial_amount", "coupon", "id")
};
