/*
 * Turns a decoded payment system into its entity. Each missing text becomes empty and a missing
 * debug becomes false. Its methods are mapped one by one through PaymentMethodDataMapper.
 */
#include "feature_billing/src/data/mappers/payment_data_mapper.h"

#include "feature_billing/src/data/mappers/payment_method_data_mapper.h"

PaymentModel PaymentDataMapper::toModel(const std::optional<PaymentData> &data) {
    if (!data) return {};
    PaymentModel model{
        .name = data->name.value_or(QString()),
        .descriptionEn = data->descriptionEn.value_or(QString()),
        .descriptionRu = data->descriptionRu.value_or(QString()),
        .logoPath = data->logoPath.value_or(QString()),
        .logoPath2 = data->logoPath2.value_or(QString()),
        .debug = data->debug.value_or(false),
    };
    // A missing methods list iterates an empty list and leaves model.methods empty; the order of a
    // present list is kept.
    for (const PaymentMethodData &method : data->methods.value_or(QList<PaymentMethodData>()))
        model.methods.append(PaymentMethodDataMapper::toModel(method));
    return model;
}
