/*
 * Gives the process a console of its own and reopens stdout and stderr onto it.
 */
#include "host/win32/debug_console.h"

#include "host/win32/windows_api.h"
#include <io.h>

#include <cstdio>
#include <iostream>

#include "host/win32/stub_engine.h"

void OpenDebugConsole() {
    if (!AllocConsole()) return;
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
    // Brings the C++ standard streams back in step with the reopened C streams.
    std::ios::sync_with_stdio();
    EngineResyncOutputStreams();
}
