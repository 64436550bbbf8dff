#pragma once

#include <cstdint>
#include <optional>

// The title bar follows the system's app theme: "AppsUseLightTheme" = 0 asks
// for a dark title bar, any other value for a light one. A value that could not
// be read (missing) leaves the title bar as it is: no decision.
inline std::optional<bool> immersiveDarkModeFor(std::optional<std::uint32_t> appsUseLightTheme) {
    if (!appsUseLightTheme) return std::nullopt;
    return *appsUseLightTheme == 0;
}
