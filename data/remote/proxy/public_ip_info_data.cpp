/*
 * Decodes and encodes the IP-information answer under the keys "ip" and "country_code".
 */
#include "data/remote/proxy/public_ip_info_data.h"

#include "data/network/mappers/json_readers.h"

PublicIpInfoData PublicIpInfoData::fromJson(const nlohmann::ordered_json &object) {
    using JsonReaders::readText;
    return PublicIpInfoData{
        .ip = readText(object, "ip").value_or(QString()),
        .countryCode = readText(object, "country_code").value_or(QString()),
    };
}

// Both keys are always written, so an empty field goes out as "" and is never omitted.
nlohmann::ordered_json PublicIpInfoData::toJson() const {
    return {{"ip", ip.toStdString()}, {"country_code", countryCode.toStdString()}};
}
