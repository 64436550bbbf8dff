#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "shared/app_logger.h"
#include "support/test_sandbox.h"
#include "universal_app_tavrinor/guarded_application.h"

// Windows, QML and the application's start-up in one test binary: the data
// and settings directories point into a temporary home of this process, so
// every run starts from nothing and leaves nothing behind.
int main(int argc, char **argv) {
    // First: nothing the tests write to temporary folders (the home included) outlives them.
    const test::TestSandbox sandbox;
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qputenv(name, (home.path() + QLatin1Char('/') + QString::fromLatin1(name)).toUtf8());
    const QString runtime = home.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    // Offscreen unless the test asks for a display (screenshot tests run under xvfb-run).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // No session bus, so no keychain service (secrets stay in memory for the
    // run); an address that cannot connect also keeps libdbus from launching
    // a bus of its own on the X display.
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home.path() + "/no-session-bus").toUtf8());
    tavrinor::GuardedApplication<QGuiApplication> app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("TAVRINOR_TEST_LOG")) appLogger().setConsoleOutput(false);
    return RUN_ALL_TESTS();
}
