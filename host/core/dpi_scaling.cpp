/*
 * Scales logical window geometry to physical pixels for a monitor's DPI.
 */
#include "host/core/dpi_scaling.h"

double scaleForDpi(unsigned dpi) { return static_cast<double>(dpi) / kBaseDpi; }

PhysicalWindowRect scaleToPhysical(HostPoint origin, HostSize size, unsigned dpi) {
    const double scale = scaleForDpi(dpi);
    // Truncates: at 144 DPI (scale 1.5) a width of 891 becomes 1336.
    const auto cut = [scale](int logical) { return static_cast<int>(logical * scale); };
    return {{cut(origin.x), cut(origin.y)}, {cut(size.width), cut(size.height)}};
}
