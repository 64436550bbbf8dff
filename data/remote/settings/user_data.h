/*
 * Both fields are optional; UserDataMapper turns an unset one into 0 or empty text.
 */
#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// The body of "/user".
struct UserData {
    std::optional<QString> email{};
    std::optional<qint64> id{};

    TAVRINOR_RECORD(UserData, email, id)
    TAVRINOR_JSON_KEYS(UserData, "email", "id")
};
