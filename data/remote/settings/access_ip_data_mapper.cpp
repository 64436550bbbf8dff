/*
 * Turns access-IP transfer records into domain models, replacing each absent field with zero or
 * empty text so the models never hold missing values.
 */
#include "data/remote/settings/access_ip_data_mapper.h"

AccessIpModel AccessIpDataMapper::toModel(const std::optional<AccessIpData> &data) {
    if (!data) return AccessIpModel{};
    return AccessIpModel{
        .id = data->id.value_or(0),
        .name = data->name.value_or(QString()),
        .value = data->value.value_or(QString()),
    };
}

QList<AccessIpModel> AccessIpDataMapper::toModels(const QList<AccessIpData> &data) {
    QList<AccessIpModel> models;
    // Reserved up front because exactly one model is made per record, in the same order.
    models.reserve(data.size());
    for (const AccessIpData &accessIp : data) models.append(toModel(accessIp));
    return models;
}
