#pragma once

#include "host/core/plugin_registration.h"

// The proxy-core client's native plugin library. The application talks to the
// engine's daemon over its command line and gRPC services and sends nothing to
// this plugin; the host still registers it, fourth in its plugin table.

#if defined(_WIN32)
#ifdef SINGBOX_BRIDGE_PLUGIN_BUILD
#define SINGBOX_BRIDGE_PLUGIN_EXPORT __declspec(dllexport)
#else
#define SINGBOX_BRIDGE_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define SINGBOX_BRIDGE_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
SINGBOX_BRIDGE_PLUGIN_EXPORT void SingboxBridgePluginCApiRegisterWithRegistrar(TavrinorPluginRegistrarRef registrar);
}
