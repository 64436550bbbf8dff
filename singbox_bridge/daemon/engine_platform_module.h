#pragma once

#include <QString>
#include <memory>

#include "singbox_bridge/daemon/singbox_platform_interface.h"

class AppLogger;

// The desktop engine platform (SingboxDesktop with its gRPC clients) is built
// into a library of its own, "engine_platform" in the program's data
// directory. The application loads it when it first needs the engine, so gRPC,
// protobuf and their dependencies are neither linked nor kept in memory while
// the first window comes up, nor in a run that never connects.
//
// The library stays loaded to the end of the process: the platform it made and
// everything that platform hands out (coroutines, errors, its events object)
// run its code.
//
// Its one entry point speaks plain C; bump the version when the context changes.
#define TAVRINOR_ENGINE_PLATFORM_ABI_VERSION 1
#define TAVRINOR_ENGINE_PLATFORM_ENTRY_SYMBOL "tavrinor_engine_platform_create"

extern "C" {

struct EnginePlatformModuleContext {
    int abiVersion;  // TAVRINOR_ENGINE_PLATFORM_ABI_VERSION of the caller
    // The application's logger: the library's entries join its history and
    // its console output instead of a logger of the library's own.
    AppLogger *logger;
    double timeScale;  // the application's TimeScale factor
    char error[512];   // out: why no platform was made (UTF-8), when the entry returns null
};

// A new std::shared_ptr<SingboxPlatformInterface> holding the platform (the
// caller takes the pointer and deletes the holder), or null with `error` set.
typedef void *(*EnginePlatformCreateFn)(EnginePlatformModuleContext *context);

}  // extern "C"

class EnginePlatformModule {
public:
    // "<program directory>/data/engine_platform"; the loader adds the
    // platform's suffix (.so, .dll).
    static QString defaultPath();

    // A platform made by the library at `path` with its standard settings.
    // The library is loaded once per path. StateError naming the library and
    // the reason when it cannot be loaded or makes no platform.
    static std::shared_ptr<SingboxPlatformInterface> create(const QString &path = defaultPath());
};
