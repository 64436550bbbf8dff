#pragma once

#include <optional>

#include "feature_billing/src/data/records/calc_amount_data.h"
#include "feature_billing/src/domain/entities/calc_amount_model.h"

class CalcAmountDataMapper {
public:
    // A missing record gives the empty CalcAmountModel.
    static CalcAmountModel toModel(const std::optional<CalcAmountData> &data);
};
