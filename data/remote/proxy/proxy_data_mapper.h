#pragma once

#include <optional>

#include "data/remote/proxy/proxy_data.h"
#include "domain/entities/proxy_model.h"

// ProxyData → ProxyModel: nothing gives the empty proxy; otherwise every
// missing field takes the empty proxy's value, an unknown "ip_type" or
// "ip_version" code gives dedicated / four, a flag that jsonToBool could not
// read gives false, and the protocol chosen on this computer is none.
class ProxyDataMapper {
public:
    static ProxyModel toModel(const std::optional<ProxyData> &data);
};
