/*
 * Copies each present OrderData field into an OrderModel and takes the default-constructed model's
 * value for each absent one.
 */
#include "data/remote/orders/order_data_mapper.h"

OrderModel OrderDataMapper::toModel(const std::optional<OrderData> &data) {
    const OrderModel empty;
    if (!data) return empty;
    // Designated initializers must follow OrderModel's member order; OrderData's "received" has no
    // member to go to.
    return OrderModel{
        .id = data->id.value_or(empty.id),
        .createDate = data->createDate.value_or(empty.createDate),
        .ipType = data->ipType.value_or(empty.ipType),
        .ipVersion = data->ipVersion.value_or(empty.ipVersion),
        .countryId = data->countryId.value_or(empty.countryId),
        .proxyCount = data->proxyCount.value_or(empty.proxyCount),
        .earliestDateEnd = data->earliestDateEnd.value_or(empty.earliestDateEnd),
    };
}
