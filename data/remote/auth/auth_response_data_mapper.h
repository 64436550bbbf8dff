#pragma once

#include <optional>

#include "data/remote/auth/auth_response_data.h"
#include "domain/entities/auth_response_model.h"

class AuthResponseDataMapper {
public:
    // Each token or the empty text; nothing gives two empty texts.
    static AuthResponseModel toModel(const std::optional<AuthResponseData> &data);
};
