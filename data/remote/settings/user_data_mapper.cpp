/*
 * Turns the optional wire user into a UserModel, defaulting each unset field.
 */
#include "data/remote/settings/user_data_mapper.h"

UserModel UserDataMapper::toModel(const std::optional<UserData> &data) {
    if (!data) return UserModel{};
    return UserModel{.id = data->id.value_or(0), .email = data->email.value_or(QString())};
}
