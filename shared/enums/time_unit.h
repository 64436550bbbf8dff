#pragma once

#include "shared/enum_traits.h"

// Unit of a plural time text.
TAVRINOR_ENUM(TimeUnit, hour, day, month)
