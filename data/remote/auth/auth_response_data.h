#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// The body of a successful sign-in or token refresh. Its text form shows both
// tokens: never log it.
struct AuthResponseData {
    std::optional<QString> accessToken{};
    std::optional<QString> refreshToken{};

    TAVRINOR_RECORD(AuthResponseData, accessToken, refreshToken)
    TAVRINOR_JSON_KEYS(AuthResponseData, "access_token", "refresh_token")
};
