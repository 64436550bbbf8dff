/*
 * Defines the host's built-in plugin entry points and the table that lists them for registration.
 * Five of the entry points ignore the registrar they get; the URL opener's hands
 * `openUrlWithSystem` to it. `hostPlugins` returns a view of a function-local static array of
 * seven name and function pairs, built on the first call and kept for the whole process.
 */
#include "host/plugins/host_plugins.h"

#include <array>

#include "host/plugins/singbox_bridge_plugin_c_api.h"
#include "host/plugins/url_opener.h"

void NetworkConnectivityPluginRegisterWithRegistrar(TavrinorPluginRegistrarRef) {}
void FirebaseCorePluginCApiRegisterWithRegistrar(TavrinorPluginRegistrarRef) {}
void LocalizationPluginRegisterWithRegistrar(TavrinorPluginRegistrarRef) {}
void ObjectDatabasePluginRegisterWithRegistrar(TavrinorPluginRegistrarRef) {}
void SharingPluginRegisterWithRegistrar(TavrinorPluginRegistrarRef) {}

void UrlOpenerPluginRegisterWithRegistrar(TavrinorPluginRegistrarRef registrar) {
    // A null registrar is skipped, so calling this without an engine does nothing.
    if (registrar) registrar->provideUrlOpener(&openUrlWithSystem);
}

std::span<const PluginEntry> hostPlugins() {
    // Not constexpr: on Windows the proxy-core entry point is imported from its DLL.
    static const std::array<PluginEntry, 7> kPlugins{{
        {"NetworkConnectivityPlugin", &NetworkConnectivityPluginRegisterWithRegistrar},
        {"FirebaseCorePluginCApi", &FirebaseCorePluginCApiRegisterWithRegistrar},
        {"LocalizationPlugin", &LocalizationPluginRegisterWithRegistrar},
        {"SingboxBridgePluginCApi", &SingboxBridgePluginCApiRegisterWithRegistrar},
        {"ObjectDatabasePlugin", &ObjectDatabasePluginRegisterWithRegistrar},
        {"SharingPlugin", &SharingPluginRegisterWithRegistrar},
        {"UrlOpenerPlugin", &UrlOpenerPluginRegisterWithRegistrar},
    }};
    // The span points into the static array, so it stays valid after return, and its order is the
    // registration order.
    return kPlugins;
}
