/*
 * Copies a decoded payment method into its entity member for member. The record's members are
 * plain values rather than optionals, so no fallback is applied here.
 */
#include "feature_billing/src/data/mappers/payment_method_data_mapper.h"

PaymentMethodModel PaymentMethodDataMapper::toModel(const std::optional<PaymentMethodData> &data) {
    if (!data) return {};
    return PaymentMethodModel{
        .id = data->id,
        .nameEn = data->nameEn,
        .nameRu = data->nameRu,
        .descriptionEn = data->descriptionEn,
        .descriptionRu = data->descriptionRu,
        .iconPath = data->iconPath,
        .iconPath2 = data->iconPath2,
        .debug = data->debug,
    };
}
