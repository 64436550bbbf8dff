#include "host/core/run_host.h"

int runHost(HostPlatform &platform) {
    // Started from a console the program writes to that console; started
    // otherwise it gets one only under a debugger.
    if (!platform.attachToParentConsole() && platform.debuggerPresent()) platform.openDebugConsole();

    platform.initializeCom();

    EngineProject project = EngineProject::beside(platform.executableDirectory(), "data");
    project.entryArguments = platform.commandLineUtf8();

    std::unique_ptr<HostMainWindow> window = platform.createMainWindow(project);
    if (!window || !window->Open(kHostWindowTitle, kHostWindowOrigin, kHostWindowSize)) {
        // COM stays initialised until the process ends.
        window.reset();
        return 1;
    }
    window->QuitWhenClosed(true);

    const int exitCode = platform.runMessageLoop();

    platform.uninitializeCom();
    window.reset();
    return exitCode;
}
