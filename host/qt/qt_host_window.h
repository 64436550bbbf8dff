#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/core/engine_project.h"
#include "host/core/host_platform.h"
#include "host/core/plugin_registration.h"
#include "host/qt/app_library.h"
#include "host/qt/qt_plugin_registry.h"

class QQmlEngine;
class QQuickWindow;

// The main window on Qt: a fixed-size QQuickWindow and the QML engine, the
// plugins registered, then the application library loaded from the project
// and entered; the window is shown once the application has put its root item
// into it (Qt draws nothing for a hidden window). A failure is written to
// stderr naming the file or symbol, and the window counts as not opened.
class QtHostWindow : public HostMainWindow {
public:
    QtHostWindow(EngineProject project, std::span<const PluginEntry> plugins);
    ~QtHostWindow() override;

    bool Open(std::string_view title, HostPoint origin, HostSize size) override;
    void QuitWhenClosed(bool quitWhenClosed) override;

    QQuickWindow *window() const { return m_window.get(); }

private:
    void createWindow(std::string_view title, HostPoint origin, HostSize size);

    EngineProject m_project;
    std::span<const PluginEntry> m_plugins;
    QtPluginRegistry m_registry;
    // Declared before the engine and the window: destroyed after them.
    AppLibrary m_app;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // The entry arguments live as long as the application may look at them.
    std::vector<const char *> m_argv;
};
