#pragma once

#include <QString>

#include "shared/record.h"

// A coupon as applied to a price calculation; percent 0 means no discount.
struct CouponModel {
    QString name{};
    double percent = 0;

    TAVRINOR_RECORD(CouponModel, name, percent)
};
