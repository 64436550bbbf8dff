#pragma once

#include "data/remote/proxy/public_ip_info_data.h"
#include "domain/entities/public_ip_info_model.h"

// The address as it came, the country code in lower case.
class PublicIpInfoDataMapper {
public:
    static PublicIpInfoModel toModel(const PublicIpInfoData &data) {
        return PublicIpInfoModel{.ip = data.ip, .countryCode = data.countryCode.toLower()};
    }
};
