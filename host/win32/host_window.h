#pragma once

#include "host/core/engine_project.h"
#include "host/core/engine_window.h"
#include "host/plugins/host_plugins.h"
#include "host/win32/win32_window.h"

// The client's main window on Windows: a Win32 window whose only content is
// the UI engine's view, with the host's plugins registered.
class HostWindow : public EngineWindow<Win32Window> {
public:
    HostWindow(const EngineProject &project, EngineViewControllerFactory &engines)
        : EngineWindow<Win32Window>(project, engines, hostPlugins()) {}
};
