#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "host/core/plugin_registration.h"

// The engine's plugin registrars on Qt: one per registrar name, in the order
// the plugins asked for them. What the plugins provide (the URL opener) is
// kept here for the application's entry context.
class QtPluginRegistry : public PluginRegistrarLookup {
public:
    QtPluginRegistry();
    ~QtPluginRegistry() override;

    TavrinorPluginRegistrarRef registrarForPlugin(const char *registrarName) override;

    QStringList registeredPlugins() const { return m_names; }
    TavrinorUrlOpenerFn urlOpener() const { return m_urlOpener; }

private:
    class Registrar;
    std::vector<std::unique_ptr<Registrar>> m_registrars;
    QStringList m_names;
    TavrinorUrlOpenerFn m_urlOpener = nullptr;
};
