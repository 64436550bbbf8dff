#pragma once

#include <QtGlobal>

#include "feature_billing/src/domain/entities/coupon_model.h"
#include "shared/record.h"

// The backend's price for the order being described, in currency units.
struct CalcAmountModel {
    double amount = 0;         // after any coupon discount
    double initialAmount = 0;  // before the discount
    CouponModel coupon{};      // the empty coupon when none applied
    qint64 id = 0;

    TAVRINOR_RECORD(CalcAmountModel, amount, initialAmount, coupon, id)
};
