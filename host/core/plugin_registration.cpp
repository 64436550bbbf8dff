/*
 * Registers each plugin, in table order, with the registrar the engine returns for that plugin's
 * name.
 */
#include "host/core/plugin_registration.h"

void RegisterPlugins(PluginRegistrarLookup &engine, std::span<const PluginEntry> plugins) {
    for (const PluginEntry &plugin : plugins)
        plugin.registerWithRegistrar(engine.registrarForPlugin(plugin.registrarName));
}
