// The library's C entry points (see app_entry.h).
#include "universal_app_tavrinor/app_entry.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cstdio>

#include "singbox_bridge/daemon/singbox_client.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"

namespace {
// A QPointer, so it reads null again once the AppRoot is destroyed; a later call to
// tavrinor_app_main can then start a new run.
QPointer<AppRoot> g_run;  // the one run of this process
}

extern "C" Q_DECL_EXPORT int tavrinor_app_abi_version() { return TAVRINOR_APP_ABI_VERSION; }

extern "C" Q_DECL_EXPORT int tavrinor_app_main(const TavrinorHostContext *context) {
    // Checked first because a null context has no other fields to read; the message prints -1 when
    // there is no context.
    if (!context || context->abiVersion != TAVRINOR_APP_ABI_VERSION) {
        std::fprintf(stderr, "tavrinor_app_main: host ABI version %d, library ABI version %d\n",
                     context ? context->abiVersion : -1, TAVRINOR_APP_ABI_VERSION);
        return 1;
    }
    if (!context->engine || !context->window) {
        std::fprintf(stderr, "tavrinor_app_main: the host passed no engine or no window\n");
        return 1;
    }
    // Refuses a second entry while the first run's root still exists.
    if (g_run) {
        std::fprintf(stderr, "tavrinor_app_main: the application already runs\n");
        return 1;
    }
    QString error;
    AppRoot::Options options;
    options.openUrl = context->openUrl;
    g_run = TavrinorMain::main(*context->engine, *context->window, options, &error);
    if (!g_run) {
        std::fprintf(stderr, "tavrinor_app_main: the root item could not be loaded: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}

extern "C" Q_DECL_EXPORT void tavrinor_app_shutdown() {
    // After a failed entry g_run is null, and deleting it does nothing. The root is deleted before
    // the service locator is reset and the engine client is released.
    delete g_run.data();
    serviceLocator().reset();
    SingboxClient::release();
}
