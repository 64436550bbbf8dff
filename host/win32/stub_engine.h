#pragma once

#include <memory>

#include "host/core/engine_view_controller.h"

// The UI engine of the Windows build. Debian has no Qt for mingw-w64, so the
// Windows program runs a stand-in with the engine's shape: a child window as
// its view, the first frame drawn from a posted message, registrars that
// record the plugins. It writes a JSON report of every call the host makes
// to the file named by TAVRINOR_STUB_ENGINE_REPORT, and on request
// (TAVRINOR_STUB_ENGINE_FAIL = "engine" or "view") it fails to start;
// TAVRINOR_STUB_ENGINE_CLOSE=after-first-frame closes the window once shown.
// It starts only when the application library of the project exists.
class StubEngineViewControllerFactory : public EngineViewControllerFactory {
public:
    std::unique_ptr<EngineViewController> create(int width, int height, const EngineProject &project) override;
};

// The engine's output streams follow the C runtime's after a console was
// opened (the stub writes through the C runtime: nothing to do).
void EngineResyncOutputStreams();
