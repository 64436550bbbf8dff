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

    // The scene graph puts small pictures into one shared texture, by default
    // 1024×1024 (4 MB, in main memory under a software renderer) from the
    // first small picture on. The client shows few small pictures; a quarter
    // of that holds them, and a larger one gets a texture of its own.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "512");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }

    QGuiApplication::setApplicationName(QStringLiteral("universal_app_tavrinor"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TAVRINOR_HOST_VERSION));
    // An exception that escapes an event handler is reported and the event
    // counts as handled, so the process goes on (the application logs it).
    tavrinor::GuardedApplication<QGuiApplication> application(argc, argv);

    QtHostPlatform platform(std::move(arguments));
    return runHost(platform);
}
