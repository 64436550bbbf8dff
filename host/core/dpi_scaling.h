#pragma once

#include "host/core/window_types.h"

// The scale of a monitor against the 96 DPI that logical pixels are measured at.
inline constexpr unsigned kBaseDpi = 96;
double scaleForDpi(unsigned dpi);

// A window rectangle in physical pixels: origin and size in logical pixels
// times the monitor's scale, each cut (not rounded) to a whole number.
struct PhysicalWindowRect {
    HostPoint origin;
    HostSize size;
    friend bool operator==(const PhysicalWindowRect &, const PhysicalWindowRect &) = default;
};
PhysicalWindowRect scaleToPhysical(HostPoint origin, HostSize size, unsigned dpi);
