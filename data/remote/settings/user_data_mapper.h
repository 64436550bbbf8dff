#pragma once

#include <optional>

#include "data/remote/settings/user_data.h"
#include "domain/entities/user_model.h"

class UserDataMapper {
public:
    // id or 0, e-mail or ""; nothing gives the empty user.
    static UserModel toModel(const std::optional<UserData> &data);
};
