#pragma once

#include <optional>

#include "feature_billing/src/data/records/balance_data.h"
#include "feature_billing/src/domain/entities/balance_model.h"

class BalanceDataMapper {
public:
    // A missing record gives the empty BalanceModel.
    static BalanceModel toModel(const std::optional<BalanceData> &data);
};
