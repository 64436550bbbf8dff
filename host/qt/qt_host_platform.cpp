/*
 * Supplies the Qt build's answers to the start-up sequence: the program's directory, a
 * QtHostWindow with the host's plugin table, and the QGuiApplication event loop.
 */
#include "host/qt/qt_host_platform.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "host/plugins/host_plugins.h"
#include "host/qt/qt_host_window.h"

std::string QtHostPlatform::executableDirectory() {
    // The program file's own directory (from /proc/self/exe), never the
    // working directory.
    return QCoreApplication::applicationDirPath().toStdString();
}

std::unique_ptr<HostMainWindow> QtHostPlatform::createMainWindow(const EngineProject &project) {
    return std::make_unique<QtHostWindow>(project, hostPlugins());
}

// Blocks until the application quits and returns its exit code.
int QtHostPlatform::runMessageLoop() { return QGuiApplication::exec(); }
