#pragma once

#include <optional>

#include "feature_billing/src/data/records/operation_data.h"
#include "feature_billing/src/domain/entities/operation_model.h"

class OperationDataMapper {
public:
    // A missing record gives the empty OperationModel.
    static OperationModel toModel(const std::optional<OperationData> &data);
};
