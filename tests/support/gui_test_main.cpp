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
    // The application's servers and the daemon's control port lead to a closed
    // loopback port unless a test points them at its fakes: a start-up run by a
    // test reaches neither the real service nor a daemon installed here.
    for (const char *name :
         {"TAVRINOR_API_HOST_PRIMARY", "TAVRINOR_API_HOST_FALLBACK", "TAVRINOR_API_HOST_DEVELOP",
          "TAVRINOR_IP_INFO_HOST", "TAVRINOR_IP_ECHO_HOST", "TAVRINOR_SPEED_TEST_HOST", "TAVRINOR_DNS_OVER_HTTPS_HOST"})
        if (!qEnvironmentVariableIsSet(name)) qputenv(name, "127.0.0.1:9");
    for (const char *name : {"TAVRINOR_CONNECTIVITY_CHECK_URL", "TAVRINOR_WELL_KNOWN_PAGE_URL"})
        if (!qEnvironmentVariableIsSet(name)) qputenv(name, "http://127.0.0.1:9/");
    if (!qEnvironmentVariableIsSet("TAVRINOR_DAEMON_CONTROL_PORT")) qputenv("TAVRINOR_DAEMON_CONTROL_PORT", "9");
    tavrinor::GuardedApplication<QGuiApplication> app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("TAVRINOR_TEST_LOG")) appLogger().setConsoleOutput(false);
    return RUN_ALL_TESTS();
}
