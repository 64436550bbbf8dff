/*
 * Builds an MtProxyModel from an MtProxyData. One default-constructed model is both the answer for
 * no record and the source of each fallback. The tags are the only field that needs converting
 * rather than copying.
 */
#include "data/remote/proxy/mt_proxy_data_mapper.h"

#include "data/remote/settings/tags_data_mapper.h"

MtProxyModel MtProxyDataMapper::toModel(const std::optional<MtProxyData> &data) {
    const MtProxyModel empty;
    if (!data) return empty;
    // A present but empty tags list still goes through TagsDataMapper; only an absent one takes
    // the default's tags.
    return MtProxyModel{
        .id = data->id.value_or(empty.id),
        .ip = data->ip.value_or(empty.ip),
        .port = data->port.value_or(empty.port),
        .secret = data->secret.value_or(empty.secret),
        .url = data->url.value_or(empty.url),
        .countryId = data->countryId.value_or(empty.countryId),
        .orderId = data->orderId.value_or(empty.orderId),
        .autoRenewal = data->autoRenewal.value_or(empty.autoRenewal),
        .startDate = data->startDate.value_or(empty.startDate),
        .endDate = data->endDate.value_or(empty.endDate),
        .suspendedTill = data->suspendedTill.value_or(empty.suspendedTill),
        .comment = data->comment.value_or(empty.comment),
        .tags = data->tags ? TagsDataMapper::toModels(*data->tags) : empty.tags,
    };
}
