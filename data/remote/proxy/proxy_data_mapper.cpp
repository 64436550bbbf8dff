/*
 * Builds a ProxyModel from a ProxyData field by field. One default-constructed ProxyModel is both
 * the result for no record and the source of each fallback, so changing a default in ProxyModel
 * changes both. Tags and access IPs go through their own list mappers, and the two codes through
 * ipTypeFromCode and ipVersionFromCode.
 */
#include "data/remote/proxy/proxy_data_mapper.h"

#include "data/remote/settings/access_ip_data_mapper.h"
#include "data/remote/settings/tags_data_mapper.h"

ProxyModel ProxyDataMapper::toModel(const std::optional<ProxyData> &data) {
    const ProxyModel empty;
    if (!data) return empty;
    // Designated initializers must keep ProxyModel's member order. An absent code takes the
    // default model's value, but a present code that the converter does not recognise takes
    // dedicated or four. An unread flag is false, not the default's value. typeProtocol starts as
    // none here; the remote source overwrites it later from the stored choices.
    return ProxyModel{
        .id = data->id.value_or(empty.id),
        .ip = data->ip.value_or(empty.ip),
        .internalIp = data->internalIp.value_or(empty.internalIp),
        .countryId = data->countryId.value_or(empty.countryId),
        .ipType = data->ipType ? ipTypeFromCode(*data->ipType).value_or(IpType::dedicated) : empty.ipType,
        .ipVersion = data->ipVersion ? ipVersionFromCode(*data->ipVersion).value_or(IpVersion::four) : empty.ipVersion,
        .portHttp = data->portHttp.value_or(empty.portHttp),
        .portSocks5 = data->portSocks5.value_or(empty.portSocks5),
        .username = data->username.value_or(empty.username),
        .password = data->password.value_or(empty.password),
        .vlessEnabled = data->vlessEnabled.value_or(false),
        .shadowsocksEnabled = data->shadowsocksEnabled.value_or(false),
        .orderId = data->orderId.value_or(empty.orderId),
        .city = data->city.value_or(empty.city),
        .autoRenewal = data->autoRenewal.value_or(empty.autoRenewal),
        .dateStart = data->dateStart.value_or(empty.dateStart),
        .dateEnd = data->dateEnd.value_or(empty.dateEnd),
        .suspendedTill = data->suspendedTill.value_or(empty.suspendedTill),
        .tags = data->tags ? TagsDataMapper::toModels(*data->tags) : empty.tags,
        .accessIps = data->accessIps ? AccessIpDataMapper::toModels(*data->accessIps) : empty.accessIps,
        .typeProtocol = TypeProxyEnum::none,
        .comment = data->comment.value_or(empty.comment),
    };
}
