#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// A coupon applied to a price calculation.
struct CouponData {
    std::optional<QString> name{};
    std::optional<double> percent{};

    TAVRINOR_RECORD(CouponData, name, percent)
    TAVRINOR_JSON_KEYS(CouponData, "name", "percent")
};
