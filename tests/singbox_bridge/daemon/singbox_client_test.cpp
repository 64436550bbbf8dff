/*
 * Tests SingboxClient, which forwards every operation to the process-wide SingboxPlatformInterface
 * instance. initialize() calls the factory set with setPlatformFactory and installs what it
 * returns. Here the factory makes a new RecordingPlatform each time and can make the first ones
 * fail. That checks that initialisation happens once per process, is shared by concurrent callers,
 * is retried after a failure, and replaces a previously registered implementation. resetForTesting
 * in SetUp and TearDown clears that global state so tests do not see one another's platform.
 */
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QDir>
#include <QStandardPaths>

#include "singbox_bridge/daemon/singbox_desktop.h"
#include "support/test_support.h"
#include "singbox_bridge/daemon/state_error.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "singbox_bridge/daemon/recording_platform.h"

namespace {

using test::RecordingPlatform;

class SingboxClientTest : public ::testing::Test {
protected:
    void SetUp() override { SingboxClient::resetForTesting(); }
    void TearDown() override { SingboxClient::resetForTesting(); }

    // Every initialisation makes a new RecordingPlatform; `failFirst` of them fail.
    void useRecordingPlatforms(int failFirst = 0) {
        // Whether a platform fails depends on how many were created before it: with failFirst 1
        // only the first fails and later ones succeed.
        SingboxClient::setPlatformFactory([this, failFirst] {
            auto platform = std::make_shared<RecordingPlatform>();
            platform->failInitialisations = created.size() < static_cast<std::size_t>(failFirst) ? 1 : 0;
            created.push_back(platform);
            return platform;
        });
    }

    std::vector<std::shared_ptr<RecordingPlatform>> created;
    SingboxClient client;
};

// Reports a test failure unless the task throws a StateError with exactly this message; other
// exception types propagate out of the helper.
template <typename T>
void expectStateError(QCoro::Task<T> task, const QString &message) {
    try {
        test::await(std::move(task));
        ADD_FAILURE() << "no error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), message);
    }
}

// With no implementation registered, each awaited operation fails with the same message, and
// events() throws instead of returning.
TEST_F(SingboxClientTest, WithoutAnImplementationEverythingFails) {
    const QString message = QStringLiteral("SingboxPlatformInterface not initialized");
    expectStateError(client.connect(SessionOptions{}), message);
    expectStateError(client.disconnect(), message);
    expectStateError(client.checkConfig(QStringLiteral("{}")), message);
    expectStateError(client.requestVPNPermission(), message);
    expectStateError(client.getServiceState(), message);
    expectStateError(client.selectOutbound(QStringLiteral("a")), message);
    expectStateError(client.urlTest(QStringLiteral("proxy")), message);
    expectStateError(client.closeAllConnections(), message);
    expectStateError(client.getTrafficStats(), message);
    EXPECT_THROW(client.events(), StateError);
}

// registerWith installs a desktop that has not been initialised. Operations that need the daemon
// ask for initialize first, while getServiceState still answers stopped.
TEST_F(SingboxClientTest, TheRegisteredDesktopAsksForInitialiseFirst) {
    SingboxDesktop::registerWith();
    const QString message = QStringLiteral("SingboxClient.initialize() must be called first");
    expectStateError(client.connect(SessionOptions{}), message);
    expectStateError(client.requestVPNPermission(), message);
    EXPECT_EQ(test::await(client.getServiceState()), ServiceState::stopped);
}

// initialize calls the factory and installs its platform in place of the registered desktop. The
// options put the engine's base path under the cache location, its working path below that, its
// temp path in the system temporary directory, and the control port at 10086.
TEST_F(SingboxClientTest, InitialiseInstallsAFreshImplementationWithTheEngineDirectories) {
    useRecordingPlatforms();
    SingboxDesktop::registerWith();
    const auto registered = SingboxPlatformInterface::instance();
    test::await(client.initialize());
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(SingboxPlatformInterface::instance(), created[0]);
    EXPECT_NE(SingboxPlatformInterface::instance(), registered);

    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    ASSERT_TRUE(created[0]->options);
    EXPECT_EQ(created[0]->options->basePath, cache + QStringLiteral("/singbox_bridge_engine"));
    EXPECT_EQ(created[0]->options->workingPath, cache + QStringLiteral("/singbox_bridge_engine/working"));
    EXPECT_EQ(created[0]->options->tempPath, QDir::tempPath());
    EXPECT_EQ(created[0]->options->controlPort, 10086);
}

// Two clients begin initialising before either is awaited, and a third call follows. The factory
// still runs once, so the pending attempt is shared across client objects, not kept per client.
TEST_F(SingboxClientTest, OneInitialisationPerProcessSharedByConcurrentCalls) {
    useRecordingPlatforms();
    auto first = client.initialize();
    auto second = SingboxClient().initialize();
    test::await(std::move(second));
    test::await(std::move(first));
    test::await(client.initialize());
    EXPECT_EQ(created.size(), 1u);
}

// Trace: the first platform fails, and both calls made while it was pending receive its error. The
// next initialize creates a second platform, which succeeds and is installed. A further call
// reuses it, leaving two created in all.
TEST_F(SingboxClientTest, AFailedInitialisationIsNotKept) {
    useRecordingPlatforms(1);
    auto first = client.initialize();
    auto concurrent = client.initialize();
    expectStateError(std::move(first), QStringLiteral("cannot initialise"));
    expectStateError(std::move(concurrent), QStringLiteral("cannot initialise"));  // shared the failed attempt
    test::await(client.initialize());                                              // tries again
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(SingboxPlatformInterface::instance(), created[1]);
    test::await(client.initialize());
    EXPECT_EQ(created.size(), 2u);
}

// The recorded selectOutbound call shows the client supplies the group tag proxy itself. The state
// and traffic values come from RecordingPlatform. A fault published on the platform arrives
// through client.events() and is waited for rather than checked at once.
TEST_F(SingboxClientTest, OperationsForwardToTheInstalledImplementation) {
    useRecordingPlatforms();
    test::await(client.initialize());
    auto platform = created[0];
    test::await(client.connect(SessionOptions{QStringLiteral("{}"), NetworkMode::vpn}));
    test::await(client.disconnect());
    test::await(client.checkConfig(QStringLiteral("{\"a\":1}")));
    EXPECT_TRUE(test::await(client.requestVPNPermission()));
    test::await(client.selectOutbound(QStringLiteral("node-2")));
    test::await(client.urlTest(QStringLiteral("auto")));
    test::await(client.closeAllConnections());
    EXPECT_EQ(
        platform->calls,
        (QStringList{QStringLiteral("connect"), QStringLiteral("disconnect"), QStringLiteral("checkConfig {\"a\":1}"),
                     QStringLiteral("requestVPNPermission"), QStringLiteral("selectOutbound proxy node-2"),
                     QStringLiteral("urlTest auto"), QStringLiteral("closeAllConnections")}));
    EXPECT_EQ(test::await(client.getServiceState()), ServiceState::started);
    EXPECT_EQ(test::await(client.getTrafficStats()), (TrafficStats{1, 2, 3, 4, 5, 6, 7, 8}));

    QList<QString> faults;
    QObject context;
    QObject::connect(client.events(), &EngineEvents::faultOccurred, &context,
                     [&](const QString &text) { faults.append(text); });
    platform->engineEvents.publish(&EngineEvents::faultOccurred, QStringLiteral("boom"));
    ASSERT_TRUE(test::waitUntil([&] { return !faults.isEmpty(); }));
    EXPECT_EQ(faults, QStringList{QStringLiteral("boom")});
}

}  // namespace

// Zero, the out-of-range 65536, a non-number and an empty value all fall back to 10086; only the
// valid numbers are taken as the port.
TEST(SingboxDesktopOptions, TheControlPortComesFromTheSettings) {
    const struct {
        const char *value;
        quint16 port;
    } cases[] = {{"41234", 41234}, {"10086", 10086}, {"0", 10086}, {"65536", 10086}, {"port", 10086}, {"", 10086}};
    for (const auto &c : cases) {
        test::ScopedEnv env("TAVRINOR_DAEMON_CONTROL_PORT", QString::fromLatin1(c.value));
        EXPECT_EQ(SingboxDesktopOptions::fromBuildConfig().controlPort, c.port) << c.value;
    }
}
