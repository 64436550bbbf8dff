#pragma once

#include "host/core/host_platform.h"
#include "host/win32/stub_engine.h"

// The start-up sequence's platform on Windows: the parent's console or, under
// a debugger, a console of its own; COM as a single-threaded apartment; the
// Win32 message loop; the main window with the engine.
class Win32HostPlatform : public HostPlatform {
public:
    bool attachToParentConsole() override;
    bool debuggerPresent() override;
    void openDebugConsole() override;
    void initializeCom() override;
    void uninitializeCom() override;
    std::string executableDirectory() override;
    std::vector<std::string> commandLineUtf8() override;
    std::unique_ptr<HostMainWindow> createMainWindow(const EngineProject &project) override;
    int runMessageLoop() override;

private:
    StubEngineViewControllerFactory m_engines;
};
