#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/core/dpi_scaling.h"
#include "host/core/window_types.h"

class WindowCore;

// The operating-system calls the window core makes, one per step, so that its
// message handling runs and is tested without a real window system.
class WindowOperations {
public:
    virtual ~WindowOperations() = default;

    virtual void registerWindowClass() = 0;
    virtual void unregisterWindowClass() = 0;

    // The DPI of the monitor nearest to `point` (unscaled).
    virtual unsigned monitorDpi(HostPoint point) = 0;

    // Creates the hidden, fixed-size top-level window of the program's class
    // at `rect` (physical pixels) with `creationParameter` handed to the
    // non-client creation message; null on failure.
    virtual WindowHandle createWindow(std::string_view title, const PhysicalWindowRect &rect,
                                      WindowCore *creationParameter) = 0;
    virtual void destroyWindow(WindowHandle window) = 0;
    virtual LResult defaultProcessing(WindowHandle window, unsigned message, WParam wParam, LParam lParam) = 0;
    virtual void postQuit(int exitCode) = 0;

    // The object handed to the non-client creation message.
    virtual WindowCore *creationParameter(LParam lParam) = 0;
    virtual void setUserData(WindowHandle window, WindowCore *object) = 0;
    virtual WindowCore *userData(WindowHandle window) = 0;
    // Scales the non-client area with the DPI where the system offers it.
    virtual void enableNonClientDpiScaling(WindowHandle window) = 0;

    // Moves and sizes the window without changing the z-order or activating it.
    virtual void setWindowRect(WindowHandle window, const HostRect &rect) = 0;
    virtual HostRect clientRect(WindowHandle window) = 0;
    virtual void setParent(WindowHandle child, WindowHandle parent) = 0;
    virtual void moveWindow(WindowHandle window, const HostRect &rect, bool repaint) = 0;
    virtual void setFocus(WindowHandle window) = 0;
    // Shows the window in its normal state; whether it was visible before.
    virtual bool showNormal(WindowHandle window) = 0;

    // The user's "AppsUseLightTheme" value; none when it cannot be read.
    virtual std::optional<std::uint32_t> readAppsUseLightTheme() = 0;
    virtual void setImmersiveDarkMode(WindowHandle window, bool dark) = 0;
};
