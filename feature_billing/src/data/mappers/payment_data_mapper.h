#pragma once

#include <optional>

#include "feature_billing/src/data/records/payment_data.h"
#include "feature_billing/src/domain/entities/payment_model.h"

class PaymentDataMapper {
public:
    // A missing record gives the empty PaymentModel.
    static PaymentModel toModel(const std::optional<PaymentData> &data);
};
