#pragma once

#include <QLibrary>
#include <string>

#include "universal_app_tavrinor/app_entry.h"

// The application library: loaded once, its entry point called once, its
// optional shutdown called once after the event loop. It is never unloaded:
// Qt keeps type registrations and meta objects that point into it.
class AppLibrary {
public:
    // Loads `path` and resolves the entry point; checks the library's ABI
    // version when it exports one. False with `error` naming the file or the
    // symbol that failed.
    bool load(const std::string &path, std::string &error);

    // Calls the entry point; false with `error` when it did not return 0.
    bool enter(const TavrinorHostContext &context, std::string &error);

    // Calls the shutdown function once, if the library has one and was entered.
    void shutdown();

private:
    QLibrary m_library;
    std::string m_path;
    TavrinorAppMainFn m_main = nullptr;
    TavrinorAppShutdownFn m_shutdown = nullptr;
    bool m_entered = false;
};
