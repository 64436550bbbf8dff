/*
 * Turns a decoded balance operation into its entity; each missing member becomes 0 or empty text,
 * and amount stays text.
 */
#include "feature_billing/src/data/mappers/operation_data_mapper.h"

OperationModel OperationDataMapper::toModel(const std::optional<OperationData> &data) {
    if (!data) return {};
    return OperationModel{
        .id = data->id.value_or(0),
        .amount = data->amount.value_or(QString()),
        .paymentSystem = data->paymentSystem.value_or(QString()),
        .payDate = data->payDate.value_or(QString()),
    };
}
