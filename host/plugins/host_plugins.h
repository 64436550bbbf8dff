#pragma once

#include <span>

#include "host/core/plugin_registration.h"

// The native plugins the host registers with the engine, in registration order.
std::span<const PluginEntry> hostPlugins();

// Entry points of the plugins built into the host program. Of them only URL
// opening acts; the others have nothing the application asks for on the
// desktop (the Firebase core plugin is registered and never called).
extern "C" {
void NetworkConnectivityPluginRegisterWithRegistrar(TavrinorPluginRegistrarRef registrar);
void FirebaseCorePluginCApiRegisterWithRegistrar(TavrinorPluginRegistrarRef registrar);
void LocalizationPluginRegisterWithRegistrar(TavrinorPluginRegistrarRef registrar);
void ObjectDatabasePluginRegisterWithRegistrar(TavrinorPluginRegistrarRef registrar);
void SharingPluginRegisterWithRegistrar(TavrinorPluginRegistrarRef registrar);
void UrlOpenerPluginRegisterWithRegistrar(TavrinorPluginRegistrarRef registrar);
}
