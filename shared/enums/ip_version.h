#pragma once

#include <QtGlobal>
#include <optional>

#include "shared/enum_traits.h"

TAVRINOR_ENUM(IpVersion, four, six)

// The backend's code of the value: four 4, six 6.
qint64 toInt(IpVersion value);
std::optional<IpVersion> ipVersionFromCode(qint64 code);
