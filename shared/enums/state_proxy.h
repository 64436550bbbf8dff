#pragma once

#include "shared/enum_traits.h"

// State of the connect control: connected; not connected with a proxy chosen;
// no proxy chosen; a connect or disconnect in progress.
TAVRINOR_ENUM(StateProxy, on, off, disabled, pending)
