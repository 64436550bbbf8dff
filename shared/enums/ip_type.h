#pragma once

#include <QtGlobal>
#include <optional>

#include "shared/enum_traits.h"

TAVRINOR_ENUM(IpType, dedicated, shared)

// The backend's code of the value: dedicated 1, shared 2.
qint64 toInt(IpType value);
std::optional<IpType> ipTypeFromCode(qint64 code);
