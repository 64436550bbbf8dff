#pragma once

#include <QString>

#include "shared/record.h"

// The token pair of a sign-in or a token refresh. The text form shows both
// tokens: never log it.
struct AuthResponseModel {
    QString accessToken{};
    QString refreshToken{};

    TAVRINOR_RECORD(AuthResponseModel, accessToken, refreshToken)
};
