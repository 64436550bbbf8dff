/*
 * Loads the engine platform library on first use and asks its plain-C entry point for a platform,
 * turning every failure into a StateError. create() caches the resolved entry per path in a static
 * hash. It then fills a context with the ABI version, the application's logger and time scale.
 * Finally it takes the platform out of the heap-allocated shared_ptr holder that the entry
 * returns.
 */
#include "singbox_bridge/daemon/engine_platform_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>

#include "shared/app_logger.h"
#include "shared/time_scale.h"
#include "singbox_bridge/daemon/state_error.h"

QString EnginePlatformModule::defaultPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/engine_platform"));
}

std::shared_ptr<SingboxPlatformInterface> EnginePlatformModule::create(const QString &path) {
    // Used on the Qt thread only, like the facade that calls it.
    static QHash<QString, EnginePlatformCreateFn> entries;
    // Only successful resolutions are cached, so a path that failed to load or lacked the symbol
    // is tried again on the next call.
    EnginePlatformCreateFn entry = entries.value(path);
    if (!entry) {
        // A QLibrary leaves the library loaded when it is destroyed.
        QLibrary library(path);
        if (!library.load())
            throw StateError(QStringLiteral("The engine platform could not be loaded: %1").arg(library.errorString()));
        entry = reinterpret_cast<EnginePlatformCreateFn>(library.resolve(TAVRINOR_ENGINE_PLATFORM_ENTRY_SYMBOL));
        if (!entry)
            throw StateError(QStringLiteral("The engine platform %1 has no entry point %2")
                                 .arg(library.fileName(), QLatin1String(TAVRINOR_ENGINE_PLATFORM_ENTRY_SYMBOL)));
        entries.insert(path, entry);
    }
    EnginePlatformModuleContext context{TAVRINOR_ENGINE_PLATFORM_ABI_VERSION, &appLogger(), TimeScale::factor(), {}};
    void *made = entry(&context);
    if (!made) {
        // Terminates the buffer itself, so a message that fills all 512 bytes cannot make fromUtf8
        // read past its end.
        context.error[sizeof context.error - 1] = '\0';
        throw StateError(
            QStringLiteral("The engine platform could not be started: %1").arg(QString::fromUtf8(context.error)));
    }
    // The holder deletes the heap shared_ptr after its platform has been moved out; the returned
    // copy alone keeps the platform alive.
    const std::unique_ptr<std::shared_ptr<SingboxPlatformInterface>> holder(
        static_cast<std::shared_ptr<SingboxPlatformInterface> *>(made));
    return std::move(*holder);
}
