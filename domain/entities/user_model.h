#pragma once

#include <QString>
#include <QtGlobal>

#include "shared/record.h"

// The signed-in user; the empty instance is a user not loaded yet.
struct UserModel {
    qint64 id = 0;
    QString email{};

    TAVRINOR_RECORD(UserModel, id, email)
};
