#pragma once

#include <cstdint>

// Plain value types shared by the portable window core and the platform layers.
// The layout of `HostRect` matches the Win32 RECT and the numeric message ids are
// the Win32 ones, so the Win32 layer passes them through unchanged (it checks
// both at compile time); the core itself never includes a platform header.

using WindowHandle = void *;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

struct HostPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const HostPoint &, const HostPoint &) = default;
};

struct HostSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const HostSize &, const HostSize &) = default;
};

struct HostRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    friend bool operator==(const HostRect &, const HostRect &) = default;
};

// The window messages the host window handles itself.
namespace window_message {
inline constexpr unsigned kDestroy = 0x0002;
inline constexpr unsigned kSize = 0x0005;
inline constexpr unsigned kActivate = 0x0006;
inline constexpr unsigned kFontChange = 0x001D;
inline constexpr unsigned kNcCreate = 0x0081;
inline constexpr unsigned kDpiChanged = 0x02E0;
inline constexpr unsigned kDwmColorizationColorChanged = 0x0320;
}  // namespace window_message
