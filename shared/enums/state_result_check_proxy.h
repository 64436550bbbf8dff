#pragma once

#include "shared/enum_traits.h"

// Filter of the proxy-check results: only working, all (the initial filter),
// only failing.
TAVRINOR_ENUM(StateResultCheckProxy, isValid, all, isNotValid)
