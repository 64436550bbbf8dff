/*
 * Builds the Qt main window and hands it to the application library. `Open` keeps a fixed order.
 * It creates the engine and window, registers the plugins and stores their names as an engine
 * property, then loads the library. It enters the library with a context holding the engine,
 * window, argument array and the registry's URL opener, and only then shows the window. The
 * destructor undoes this in reverse: the library's shutdown first, then the window, then the
 * engine.
 */
#include "host/qt/qt_host_window.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cstdio>

namespace {

void reportFailure(const std::string &reason) {
    // Straight to stderr: the application's message handler may not exist yet
    // or may have been the thing that failed.
    std::fprintf(stderr, "universal_app_tavrinor: %s\n", reason.c_str());
    std::fflush(stderr);
}

}  // namespace

QtHostWindow::QtHostWindow(EngineProject project, std::span<const PluginEntry> plugins)
    : m_project(std::move(project)), m_plugins(plugins) {}

QtHostWindow::~QtHostWindow() {
    // The application shuts down while the engine and window it was given still exist; the window
    // is released before the engine.
    m_app.shutdown();
    m_window.reset();
    m_engine.reset();
}

void QtHostWindow::createWindow(std::string_view title, HostPoint origin, HostSize size) {
    m_engine = std::make_unique<QQmlEngine>();
    m_window = std::make_unique<QQuickWindow>();
    m_window->setTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    // Qt scales logical pixels for the screen itself. A fixed size: no
    // maximise button and no resizing.
    m_window->setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes pin the window to this one size.
    const QSize fixedSize(size.width, size.height);
    m_window->setMinimumSize(fixedSize);
    m_window->setMaximumSize(fixedSize);
    m_window->resize(fixedSize);
    // The origin places the outer frame's corner, not the client area's.
    m_window->setFramePosition(QPoint(origin.x, origin.y));
}

bool QtHostWindow::Open(std::string_view title, HostPoint origin, HostSize size) {
    createWindow(title, origin, size);

    // Registration comes before entry, so any URL opener a plugin provides is already in the
    // registry when the context reads it.
    RegisterPlugins(m_registry, m_plugins);
    m_engine->setProperty("tavrinorHostPlugins", m_registry.registeredPlugins());

    std::string error;
    if (!m_app.load(m_project.appLibraryPath, error)) {
        reportFailure(error);
        return false;
    }
    // The pointers refer to strings owned by m_project, which lives as long as this window. The
    // trailing null ends the array the way argv is ended.
    m_argv.clear();
    for (const std::string &argument : m_project.entryArguments) m_argv.push_back(argument.c_str());
    m_argv.push_back(nullptr);
    // The count covers the arguments only, not the closing null.
    const TavrinorHostContext context{TAVRINOR_APP_ABI_VERSION,
                                      static_cast<int>(m_project.entryArguments.size()),
                                      m_argv.data(),
                                      m_engine.get(),
                                      m_window.get(),
                                      m_registry.urlOpener()};
    if (!m_app.enter(context, error)) {
        reportFailure(error);
        return false;
    }
    m_window->show();
    return true;
}

void QtHostWindow::QuitWhenClosed(bool quitWhenClosed) { QGuiApplication::setQuitOnLastWindowClosed(quitWhenClosed); }
