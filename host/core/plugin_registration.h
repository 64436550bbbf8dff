#pragma once

#include <span>

// The native plugins' side of the host: a plugin library exports one C entry
// point that takes the registrar the engine hands out for the plugin's
// registrar name.
extern "C" {
typedef struct TavrinorPluginRegistrar *TavrinorPluginRegistrarRef;
typedef void (*TavrinorPluginRegisterFn)(TavrinorPluginRegistrarRef registrar);
// Opens a URL with the system's default handler; whether it was handed over.
typedef bool (*TavrinorUrlOpenerFn)(const char *utf8Url);
}

// What a plugin may give the engine when it registers. Only URL opening is
// offered: it is the one plugin service the application calls.
struct TavrinorPluginRegistrar {
    virtual ~TavrinorPluginRegistrar() = default;
    virtual void provideUrlOpener(TavrinorUrlOpenerFn opener) = 0;
};

struct PluginEntry {
    const char *registrarName;
    TavrinorPluginRegisterFn registerWithRegistrar;
};

// The engine's side: the registrar for a plugin's registrar name.
class PluginRegistrarLookup {
public:
    virtual ~PluginRegistrarLookup() = default;
    virtual TavrinorPluginRegistrarRef registrarForPlugin(const char *registrarName) = 0;
};

// Registers every plugin of `plugins` with `engine`, in table order.
void RegisterPlugins(PluginRegistrarLookup &engine, std::span<const PluginEntry> plugins);
