// The entry point of the engine platform's library (see engine_platform_module.h).
#include <QtGlobal>
#include <cstdio>
#include <exception>

#include "shared/app_logger.h"
#include "shared/time_scale.h"
#include "singbox_bridge/daemon/engine_platform_module.h"
#include "singbox_bridge/daemon/singbox_desktop.h"

namespace {
// Copies the reason into the context's fixed error buffer, which snprintf truncates to fit, and
// yields the null result that signals failure.
void *fail(EnginePlatformModuleContext *context, const char *reason) {
    std::snprintf(context->error, sizeof context->error, "%s", reason);
    return nullptr;
}
}  // namespace

extern "C" Q_DECL_EXPORT void *tavrinor_engine_platform_create(EnginePlatformModuleContext *context) {
    if (!context) return nullptr;
    // Refused before any other field of the context is read; the message names both versions.
    if (context->abiVersion != TAVRINOR_ENGINE_PLATFORM_ABI_VERSION) {
        std::snprintf(context->error, sizeof context->error, "the library speaks version %d, the application %d",
                      TAVRINOR_ENGINE_PLATFORM_ABI_VERSION, context->abiVersion);
        return nullptr;
    }
    try {
        if (context->logger) AppLogger::instance().forwardTo(context->logger);
        TimeScale::setFactor(context->timeScale);
        // The opaque result is a newly allocated shared_ptr that holds the platform. Any exception
        // raised while setting up logging, the time scale or the platform becomes a null return
        // with its message.
        return new std::shared_ptr<SingboxPlatformInterface>(
            SingboxDesktop::create(SingboxDesktopOptions::fromBuildConfig()));
    } catch (const std::exception &error) {
        return fail(context, error.what());
    }
}
