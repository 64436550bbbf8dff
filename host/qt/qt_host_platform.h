#pragma once

#include <string>
#include <vector>

#include "host/core/host_platform.h"

// The start-up sequence's platform on Linux with Qt: the process keeps the
// standard streams it was started with (there is no console to attach or
// open) and has no COM; the message loop is the QGuiApplication's.
class QtHostPlatform : public HostPlatform {
public:
    // `arguments`: the command line after the program path, as UTF-8. Needs a
    // QGuiApplication.
    explicit QtHostPlatform(std::vector<std::string> arguments) : m_arguments(std::move(arguments)) {}

    bool attachToParentConsole() override { return true; }
    bool debuggerPresent() override { return false; }
    void openDebugConsole() override {}
    void initializeCom() override {}
    void uninitializeCom() override {}
    std::string executableDirectory() override;
    std::vector<std::string> commandLineUtf8() override { return m_arguments; }
    std::unique_ptr<HostMainWindow> createMainWindow(const EngineProject &project) override;
    int runMessageLoop() override;

private:
    std::vector<std::string> m_arguments;
};
