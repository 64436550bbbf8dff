#include "host/plugins/singbox_bridge_plugin_c_api.h"

void SingboxBridgePluginCApiRegisterWithRegistrar(TavrinorPluginRegistrarRef) {
    // Nothing to offer the engine: every call to the proxy core goes to the
    // daemon directly.
}
