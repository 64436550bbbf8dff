#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/engine_project.h"
#include "host/core/window_types.h"

// The program's main window as the start-up sequence sees it.
class HostMainWindow {
public:
    virtual ~HostMainWindow() = default;

    // Creates the window (title, origin and size in logical pixels) with the
    // application inside it; false when that failed.
    virtual bool Open(std::string_view title, HostPoint origin, HostSize size) = 0;

    // Whether closing the window ends the message loop.
    virtual void QuitWhenClosed(bool quitWhenClosed) = 0;
};

// What the start-up sequence needs of the operating system.
class HostPlatform {
public:
    virtual ~HostPlatform() = default;

    // Attaches to the parent's console; false when there is none to attach to.
    virtual bool attachToParentConsole() = 0;
    virtual bool debuggerPresent() = 0;
    virtual void openDebugConsole() = 0;

    // The UI thread's COM apartment (nothing to do where there is no COM).
    virtual void initializeCom() = 0;
    virtual void uninitializeCom() = 0;

    // The directory of the running program file (UTF-8).
    virtual std::string executableDirectory() = 0;
    // The command-line arguments after the program path, as UTF-8.
    virtual std::vector<std::string> commandLineUtf8() = 0;

    virtual std::unique_ptr<HostMainWindow> createMainWindow(const EngineProject &project) = 0;

    // Runs the UI thread's message loop until the quit request; its exit code.
    virtual int runMessageLoop() = 0;
};
