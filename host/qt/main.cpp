#include <QGuiApplication>

#include "host/core/entry_arguments.h"
#include "host/core/run_host.h"
#include "host/core/utf_conversion.h"
#include "host/qt/qt_host_platform.h"
#include "universal_app_tavrinor/guarded_application.h"

int main(int argc, char **argv) {
    // Taken before Qt removes the options it understands: the application
    // receives the command line as it was typed.
    std::vector<std::string> arguments = entryArguments(argv, argc, utf8OrEmpty);

    QGuiApplication::setApplicationName(QStringLiteral("universal_app_tavrinor"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TAVRINOR_HOST_VERSION));
    // An exception that escapes an event handler is reported and the event
    // counts as handled, so the process goes on (the application logs it).
    tavrinor::GuardedApplication<QGuiApplication> application(argc, argv);

    QtHostPlatform platform(std::move(arguments));
    return runHost(platform);
}
