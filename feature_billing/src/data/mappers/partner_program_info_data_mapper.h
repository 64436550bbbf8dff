#pragma once

#include <optional>

#include "feature_billing/src/data/records/partner_program_info_data.h"
#include "feature_billing/src/domain/entities/partner_program_info_model.h"

class PartnerProgramInfoDataMapper {
public:
    // A missing record gives the empty PartnerProgramInfoModel.
    static PartnerProgramInfoModel toModel(const std::optional<PartnerProgramInfoData> &data);
};
