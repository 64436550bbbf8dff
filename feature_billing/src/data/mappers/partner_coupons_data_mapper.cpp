#include "feature_billing/src/data/mappers/partner_coupons_data_mapper.h"

PartnerCouponsModel PartnerCouponsDataMapper::toModel(const std::optional<PartnerCouponsData> &data) {
    if (!data) return {};
    // The codes only; their ids are not needed.
    PartnerCouponsModel model{.canCreate = data->canCreate};
    for (const PartnerCouponData &coupon : data->coupons) model.coupons.append(coupon.value);
    return model;
}
