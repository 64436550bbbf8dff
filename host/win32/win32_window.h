#pragma once

#include "host/core/window_core.h"

// The host's top-level window on Windows: the window core over the Win32 API
// (class "HOST_RUNNER_WIN32_WINDOW", icon 101, fixed-size hidden window,
// per-monitor DPI, the dark title bar of the Desktop Window Manager).
class Win32Window : public WindowCore {
public:
    Win32Window();
    ~Win32Window() override = default;
};
