#include "host/win32/windows_api.h"

#include "host/core/run_host.h"
#include "host/win32/win32_host_platform.h"

// The command line passed here is ignored: the arguments are read and
// converted by the platform (CommandLineUtf8).
int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int) {
    Win32HostPlatform platform;
    return runHost(platform);
}
