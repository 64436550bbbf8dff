#pragma once

#include <optional>

#include "data/remote/proxy/mt_proxy_data.h"
#include "domain/entities/mt_proxy_model.h"

// MtProxyData → MtProxyModel: nothing gives the empty instance; otherwise
// every missing field takes its default.
class MtProxyDataMapper {
public:
    static MtProxyModel toModel(const std::optional<MtProxyData> &data);
};
