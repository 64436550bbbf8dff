/*
 * Converts an optional decoded token body into an AuthResponseModel, giving empty text for each
 * missing token.
 */
#include "data/remote/auth/auth_response_data_mapper.h"

AuthResponseModel AuthResponseDataMapper::toModel(const std::optional<AuthResponseData> &data) {
    if (!data) return AuthResponseModel{};
    return AuthResponseModel{
        .accessToken = data->accessToken.value_or(QString()),
        .refreshToken = data->refreshToken.value_or(QString()),
    };
}
