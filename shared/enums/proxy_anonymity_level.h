#pragma once

#include "shared/enum_traits.h"

// Anonymity found by the proxy check; unknown when the check failed.
TAVRINOR_ENUM(ProxyAnonymityLevel, high, medium, low, unknown)
