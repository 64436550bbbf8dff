#pragma once

#include <QString>

#include "shared/record.h"

// The computer's current exit address and its country (two lower-case letters).
struct PublicIpInfoModel {
    QString ip{};
    QString countryCode{};

    TAVRINOR_RECORD(PublicIpInfoModel, ip, countryCode)
};
