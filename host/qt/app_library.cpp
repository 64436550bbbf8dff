/*
 * Loads the application library with QLibrary and resolves its entry, ABI version and shutdown
 * symbols. It then calls the entry once and the shutdown at most once. `enter` calls the resolved
 * entry pointer, so it needs a successful `load` first. `m_entered` ties `shutdown` to a
 * successful `enter`.
 */
#include "host/qt/app_library.h"

#include <QString>

bool AppLibrary::load(const std::string &path, std::string &error) {
    // Kept for the error text of `enter`.
    m_path = path;
    m_library.setFileName(QString::fromStdString(path));
    if (!m_library.load()) {
        error = "cannot load the application library " + path + ": " + m_library.errorString().toStdString();
        return false;
    }
    m_main = reinterpret_cast<TavrinorAppMainFn>(m_library.resolve(TAVRINOR_APP_ENTRY_SYMBOL));
    if (!m_main) {
        error = path + " has no entry point " TAVRINOR_APP_ENTRY_SYMBOL;
        return false;
    }
    // A library that exports no version symbol is accepted; only a reported number that differs is
    // refused.
    if (const auto abiVersion = reinterpret_cast<TavrinorAppAbiVersionFn>(m_library.resolve(TAVRINOR_APP_ABI_SYMBOL))) {
        const int libraryVersion = abiVersion();
        if (libraryVersion != TAVRINOR_APP_ABI_VERSION) {
            error = path + " was built for entry interface " + std::to_string(libraryVersion) + " (" +
                    TAVRINOR_APP_ABI_SYMBOL + "), this program speaks " + std::to_string(TAVRINOR_APP_ABI_VERSION);
            return false;
        }
    }
    // Optional: a null result just makes `shutdown` skip the call.
    m_shutdown = reinterpret_cast<TavrinorAppShutdownFn>(m_library.resolve(TAVRINOR_APP_SHUTDOWN_SYMBOL));
    return true;
}

bool AppLibrary::enter(const TavrinorHostContext &context, std::string &error) {
    const int result = m_main(&context);
    if (result != 0) {
        error = TAVRINOR_APP_ENTRY_SYMBOL " of " + m_path + " failed with " + std::to_string(result);
        return false;
    }
    m_entered = true;
    return true;
}

void AppLibrary::shutdown() {
    if (!m_entered) return;
    // Cleared before the call, so a repeated `shutdown` does nothing.
    m_entered = false;
    if (m_shutdown) m_shutdown();
}
