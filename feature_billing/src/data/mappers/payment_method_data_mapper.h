#pragma once

#include <optional>

#include "feature_billing/src/data/records/payment_method_data.h"
#include "feature_billing/src/domain/entities/payment_method_model.h"

class PaymentMethodDataMapper {
public:
    // A missing record gives the empty PaymentMethodModel.
    static PaymentMethodModel toModel(const std::optional<PaymentMethodData> &data);
};
