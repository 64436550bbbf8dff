#pragma once

#include "host/core/host_platform.h"

// The main window: its title, and origin and size in logical pixels.
inline constexpr std::string_view kHostWindowTitle = "universal_app_tavrinor";
inline constexpr HostPoint kHostWindowOrigin{10, 10};
inline constexpr HostSize kHostWindowSize{890, 625};

// The program from its entry point to its exit code: a console under a
// debugger, COM, the engine's start-up description from the "data" directory
// beside the program, the main window, the message loop. 1 when the window
// cannot be opened; otherwise the message loop's code (0 after the window was
// closed).
int runHost(HostPlatform &platform);
