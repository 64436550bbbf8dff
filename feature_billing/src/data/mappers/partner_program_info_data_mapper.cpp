/*
 * Copies the decoded partner-program figures into the entity unchanged. The record's own lenient
 * decoding has already turned unusable figures into 0, so no defaults are applied here.
 */
#include "feature_billing/src/data/mappers/partner_program_info_data_mapper.h"

PartnerProgramInfoModel PartnerProgramInfoDataMapper::toModel(const std::optional<PartnerProgramInfoData> &data) {
    if (!data) return {};
    return PartnerProgramInfoModel{
        .totalIncome = data->totalIncome,
        .withdrawalsSum = data->withdrawalsSum,
        .lockedAmount = data->lockedAmount,
        .referralUrls = data->referralUrls,
        .rewardPercent = data->rewardPercent,
        .couponPercent = data->couponPercent,
    };
}
