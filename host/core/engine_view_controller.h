#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "host/core/engine_project.h"
#include "host/core/plugin_registration.h"
#include "host/core/window_types.h"

// The UI engine running inside a window: it owns the engine and the engine's
// view, whose native window the host embeds. Deleting it shuts the engine and
// its plugins down.
class EngineViewController {
public:
    virtual ~EngineViewController() = default;

    // Null when the engine (or its view) could not be started.
    virtual PluginRegistrarLookup *engine() = 0;
    virtual WindowHandle viewWindow() = 0;

    // The engine's own handling of the top-level window's messages; none when
    // the message is left to the window.
    virtual std::optional<LResult> handleTopLevelWindowMessage(WindowHandle window, unsigned message, WParam wParam,
                                                               LParam lParam) = 0;
    virtual void reloadSystemFonts() = 0;
    // Runs `callback` once, after the engine's next frame was drawn.
    virtual void setNextFrameCallback(std::function<void()> callback) = 0;
    virtual void forceRedraw() = 0;
};

class EngineViewControllerFactory {
public:
    virtual ~EngineViewControllerFactory() = default;
    // A controller whose view is `width` × `height` physical pixels.
    virtual std::unique_ptr<EngineViewController> create(int width, int height, const EngineProject &project) = 0;
};
