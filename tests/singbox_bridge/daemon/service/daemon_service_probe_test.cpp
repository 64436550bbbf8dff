/*
 * Checks DaemonServiceManager against a fake daemon process provided by FakeServiceSetup. The fake
 * serves on a local port, records each service verb with its arguments, and answers the status
 * verb with configurable exit codes. Probes and repairs therefore run a real executable rather
 * than going through a recording elevator. The fixture builds one manager per test, using the
 * fake's port as the listen address and the fake's service options.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "singbox_bridge/daemon/fake_service_setup.h"
#include "singbox_bridge/daemon/service/process_error.h"

namespace {

class DaemonServiceProbeTest : public ::testing::Test {
protected:
    test::FakeServiceSetup setup;
    // Member order matters: setup is declared before manager, so its port and options exist when
    // manager is initialised.
    DaemonServiceManager manager{QStringLiteral("127.0.0.1:%1").arg(setup.port()), setup.serviceOptions()};
};

TEST_F(DaemonServiceProbeTest, FindsTheShippedExecutable) {
    EXPECT_EQ(manager.daemonBinaryPath(), test::FakeDaemon::executablePath());
    ASSERT_TRUE(manager.bundledFingerprint().has_value());
    EXPECT_EQ(manager.bundledFingerprint()->size, QFileInfo(test::FakeDaemon::executablePath()).size());
}

// The status verb's exit code maps 0 to running, 2 to stopped and 3 to notInstalled; any other
// code, here 1 and 4, becomes unknown. Each probe is one recorded service call.
TEST_F(DaemonServiceProbeTest, StatusExitCodes) {
    const struct {
        int exitCode;
        DaemonServiceStatus status;
    } cases[] = {
        {0, DaemonServiceStatus::running}, {2, DaemonServiceStatus::stopped}, {3, DaemonServiceStatus::notInstalled},
        {1, DaemonServiceStatus::unknown}, {4, DaemonServiceStatus::unknown},
    };
    for (const auto &c : cases) {
        setup.serviceConfig({{"exitCodes", {{"status", c.exitCode}}}});
        EXPECT_EQ(test::await(manager.probeService()), c.status) << c.exitCode;
    }
    const auto probes = setup.fake().entries("service");
    ASSERT_EQ(probes.size(), std::size(cases));
    EXPECT_EQ(probes.front()["arguments"], nlohmann::json::array());  // "service status", nothing more
}

// A directory without the daemon leaves nothing to start, which the probe reports as unknown
// instead of throwing.
TEST_F(DaemonServiceProbeTest, AProbeThatCannotStartIsUnknown) {
    QTemporaryDir empty;
    DaemonServiceManager missing(QStringLiteral("127.0.0.1:10086"), {empty.path(), nullptr});
    EXPECT_EQ(test::await(missing.probeService()), DaemonServiceStatus::unknown);
}

// Walks the fake through its states. An install leaves it running, a direct stop verb stops it,
// and a start runs it again. The second recorded entry is the install, because the first is the
// opening status probe.
TEST_F(DaemonServiceProbeTest, TheServiceLifeCycleThroughTheVerbs) {
    EXPECT_EQ(test::await(manager.probeService()), DaemonServiceStatus::notInstalled);
    EXPECT_TRUE(test::await(manager.repairInstall()));
    EXPECT_EQ(test::await(manager.probeService()), DaemonServiceStatus::running);
    setup.serviceVerb({QStringLiteral("stop")});
    EXPECT_EQ(test::await(manager.probeService()), DaemonServiceStatus::stopped);
    EXPECT_TRUE(test::await(manager.repairStart()));
    EXPECT_EQ(test::await(manager.probeService()), DaemonServiceStatus::running);

    const auto installs = setup.fake().entries("service");
    ASSERT_GE(installs.size(), 2u);
    EXPECT_EQ(installs[1]["verb"], "install");
    EXPECT_EQ(installs[1]["arguments"],
              nlohmann::json::array({"--listen", "127.0.0.1:" + std::to_string(setup.port())}));
}

// kDeclinedExitCode from install is read as the user declining, giving false, whereas exit 5 from
// start throws a ProcessError with that code.
TEST_F(DaemonServiceProbeTest, RepairOutcomes) {
    setup.serviceConfig({{"exitCodes", {{"install", test::kDeclinedExitCode}}}});
    EXPECT_FALSE(test::await(manager.repairInstall()));

    setup.serviceConfig({{"exitCodes", {{"start", 5}}}});
    try {
        test::await(manager.repairStart());
        FAIL() << "no error";
    } catch (const ProcessError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("elevated service command failed"));
        EXPECT_EQ(error.executable(), test::FakeDaemon::executablePath());
        EXPECT_EQ(error.errorCode(), 5);
    }
}

}  // namespace
