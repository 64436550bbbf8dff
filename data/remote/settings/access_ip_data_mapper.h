#pragma once

#include <optional>

#include "data/remote/settings/access_ip_data.h"
#include "domain/entities/access_ip_model.h"

class AccessIpDataMapper {
public:
    // id or 0, name or "", value or ""; nothing gives (0, "", "").
    static AccessIpModel toModel(const std::optional<AccessIpData> &data);
    // Each record in order.
    static QList<AccessIpModel> toModels(const QList<AccessIpData> &data);
};
