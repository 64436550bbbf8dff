#pragma once

#include <optional>

#include "feature_billing/src/data/records/partner_coupons_data.h"
#include "feature_billing/src/domain/entities/partner_coupons_model.h"

class PartnerCouponsDataMapper {
public:
    // A missing record gives the empty PartnerCouponsModel.
    static PartnerCouponsModel toModel(const std::optional<PartnerCouponsData> &data);
};
