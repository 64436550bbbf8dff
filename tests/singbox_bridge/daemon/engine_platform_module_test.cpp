// The desktop platform as the program gets it: from the engine platform's own
// library. This test program does not link the platform; like the application
// it carries only the facade's side (its own copy of EngineEvents, the error
// types and the logger), so what crosses between the two copies is checked
// here: signals connected on this side, errors caught by type, log entries.
#include <gtest/gtest.h>
#include <unistd.h>

#include "fixtures/fake_daemon/fake_daemon.h"
#include "shared/app_logger.h"
#include "singbox_bridge/daemon/engine_platform_module.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "singbox_bridge/daemon/state_error.h"
#include "support/test_support.h"

namespace {

bool historyHas(const QString &text) {
    for (const AppLogEntry &entry : appLogger().history())
        if (entry.text.contains(text)) return true;
    return false;
}

TEST(EnginePlatformModule, ItsPlatformTalksToTheDaemonAcrossTheLibraryBoundary) {
    test::FakeDaemon fake;
    fake.configure("statusSequence", nlohmann::json::array({{{"status", "STARTING"}}, {{"status", "STARTED"}}}));
    const quint16 port = fake.start();
    const test::ScopedEnv controlPort("TAVRINOR_DAEMON_CONTROL_PORT", QString::number(port));

    const auto platform = EnginePlatformModule::create(QStringLiteral(TAVRINOR_ENGINE_PLATFORM_PATH));
    ASSERT_TRUE(platform);
    // Thrown by the library's code, caught here by this side's type.
    try {
        test::await(platform->connect(SessionOptions{}));
        ADD_FAILURE() << "connected before initialize()";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("SingboxClient.initialize() must be called first"));
    }
    test::await(platform->initialize(EngineOptions::defaults()));

    // Connected through this side's copy of the signal: the platform still
    // notices its first listener and starts the stream.
    QList<ServiceState> states;
    QObject context;
    QObject::connect(platform->events(), &EngineEvents::serviceStateChanged, &context,
                     [&](ServiceState state) { states.append(state); });
    ASSERT_TRUE(test::waitUntil([&] { return states.size() == 2; }));
    EXPECT_EQ(states, (QList<ServiceState>{ServiceState::starting, ServiceState::started}));
}

// The library is loaded after this code, so at exit its globals go first: the
// application releases the platform before it exits, and the exit is clean.
TEST(EnginePlatformModuleDeathTest, AReleasedPlatformLetsTheProcessExitCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(30);  // an exit that hangs fails too, not only one that crashes
            test::FakeDaemon fake;
            const quint16 port = fake.start();
            const test::ScopedEnv controlPort("TAVRINOR_DAEMON_CONTROL_PORT", QString::number(port));
            SingboxClient::setPlatformFactory(
                [] { return EnginePlatformModule::create(QStringLiteral(TAVRINOR_ENGINE_PLATFORM_PATH)); });
            test::await(SingboxClient().initialize());
            QObject context;
            QObject::connect(SingboxClient().events(), &EngineEvents::serviceStateChanged, &context, [] {});
            test::await(SingboxClient().getServiceState());
            SingboxClient::release();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(EnginePlatformModule, TheLibraryLogsIntoTheApplicationsLogger) {
    const test::ScopedEnv controlPort("TAVRINOR_DAEMON_CONTROL_PORT", QStringLiteral("none"));
    EXPECT_TRUE(EnginePlatformModule::create(QStringLiteral(TAVRINOR_ENGINE_PLATFORM_PATH)));
    EXPECT_TRUE(historyHas(QStringLiteral("daemon control port \"none\" is no port")));
}

TEST(EnginePlatformModule, AMissingLibraryIsAStateErrorThatSaysSo) {
    try {
        EnginePlatformModule::create(QStringLiteral("/nonexistent/engine_platform"));
        ADD_FAILURE() << "no error";
    } catch (const StateError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("The engine platform could not be loaded: ")))
            << error.message().toStdString();
    }
}

}  // namespace
