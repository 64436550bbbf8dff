/*
 * Hands out one registrar per request and records the name it was asked for. Any of those
 * registrars can store a URL opener in the registry.
 */
#include "host/qt/qt_plugin_registry.h"

class QtPluginRegistry::Registrar : public TavrinorPluginRegistrar {
public:
    explicit Registrar(QtPluginRegistry &registry) : m_registry(registry) {}
    // Each call overwrites the stored opener, so the last plugin to provide one wins.
    void provideUrlOpener(TavrinorUrlOpenerFn opener) override { m_registry.m_urlOpener = opener; }

private:
    QtPluginRegistry &m_registry;
};

QtPluginRegistry::QtPluginRegistry() = default;
QtPluginRegistry::~QtPluginRegistry() = default;

TavrinorPluginRegistrarRef QtPluginRegistry::registrarForPlugin(const char *registrarName) {
    m_names.append(QString::fromUtf8(registrarName));
    m_registrars.push_back(std::make_unique<Registrar>(*this));
    return m_registrars.back().get();
}
