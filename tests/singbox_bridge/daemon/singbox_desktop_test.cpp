/*
 * Integration tests for SingboxDesktop against FakeServiceSetup, a fake daemon that serves the
 * gRPC control service on a local port. The fake journals each call, cancel and service verb, and
 * can be configured to delay, fail or script its streams. requestVPNPermission probes the service,
 * installs or starts it when needed, and reinstalls when the fingerprint it reports differs from
 * the bundled file; after a repair it waits for GetDaemonInfo to answer. Unary operations turn
 * failures into PlatformError or pass GrpcError on. EngineEvents runs one loop per stream and
 * emits signals to listeners. ScopedTimeScale shortens the timers so waits of seconds take tenths.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "singbox_bridge/daemon/fake_service_setup.h"
#include "singbox_bridge/daemon/grpc/grpc_error.h"
#include "singbox_bridge/daemon/service/process_error.h"
#include "singbox_bridge/daemon/state_error.h"
#include "singbox_bridge/daemon/platform_error.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "singbox_bridge/daemon/singbox_desktop.h"
#include "tests/support/timer_bounds.h"

namespace {

using nlohmann::json;

// Points the desktop at the fake's port and gives its service manager the fake's options, so
// probes and repairs act on the fake daemon.
SingboxDesktop::Options desktopOptions(const test::FakeServiceSetup &setup) {
    SingboxDesktop::Options options;
    options.controlPort = setup.port();
    options.service = setup.serviceOptions();
    return options;
}

// The channel reconnects by itself, after its (short) backoff: connect as soon
// as the daemon can be reached.
void connectOnceReachable(SingboxDesktop &desktop);

// Creating and initialising the desktop contacts no daemon, as the integration test at the end
// shows from the journal size.
std::shared_ptr<SingboxDesktop> initialisedDesktop(const test::FakeServiceSetup &setup) {
    auto desktop = SingboxDesktop::create(desktopOptions(setup));
    test::await(desktop->initialize(EngineOptions::defaults()));
    return desktop;
}

// A profile the fake accepts: the selector "proxy" with two members.
QString validProfile() {
    return QStringLiteral(R"({"outbounds":[{"type":"selector","tag":"proxy","outbounds":["a","b"]},)"
                          R"({"type":"direct","tag":"a"},{"type":"direct","tag":"b"}]})");
}

// Only PlatformError counts as not yet reachable; any other exception ends the wait by propagating
// out of the predicate.
void connectOnceReachable(SingboxDesktop &desktop) {
    ASSERT_TRUE(test::waitUntil([&] {
        try {
            test::await(desktop.connect(SessionOptions{validProfile(), NetworkMode::vpn}));
            return true;
        } catch (const PlatformError &) {
            return false;
        }
    }));
}

// 3 s -> 300 ms, 500 ms -> 50 ms.
constexpr double kScale = 0.1;
// A profile check starts a worker process and waits up to 10 s for its ready
// line; scaled by kScale that is 1 s, less than a worker's start takes on a
// busy machine (measured up to 1.6 s with six tests beside it). The checks
// wait for no bound, so they run at the real scale.
constexpr double kWorkerScale = 1.0;

// The time scale is declared before setup, so it is already in force while the fake is built and
// is undone only after the fake is destroyed.
class SingboxDesktopTest : public ::testing::Test {
protected:
    test::ScopedTimeScale scale{kScale};
    test::FakeServiceSetup setup;

    // Counts the install and start verbs, the ones run elevated, among all verbs the fake has
    // recorded.
    std::size_t elevations() const {
        std::size_t count = 0;
        for (const QString &verb : setup.verbs())
            count += verb == QLatin1String("install") || verb == QLatin1String("start");
        return count;
    }
};

// ---- requestVPNPermission

TEST_F(SingboxDesktopTest, NotInstalledIsInstalledAndAwaited) {
    // With nothing installed, a status probe is followed by a single install, after which the
    // desktop polls GetDaemonInfo until the new service answers.
    auto desktop = initialisedDesktop(setup);
    EXPECT_TRUE(test::await(desktop->requestVPNPermission()));
    EXPECT_EQ(setup.verbs(), (QStringList{QStringLiteral("status"), QStringLiteral("install")}));
    EXPECT_FALSE(setup.fake().entries("call", "GetDaemonInfo").empty());
}

TEST_F(SingboxDesktopTest, StoppedIsStarted) {
    // mid(2) skips the verbs recorded by the setup itself; a stopped service is started rather
    // than reinstalled.
    setup.installAndRun();
    setup.serviceVerb({QStringLiteral("stop")});
    auto desktop = initialisedDesktop(setup);
    EXPECT_TRUE(test::await(desktop->requestVPNPermission()));
    EXPECT_EQ(setup.verbs().mid(2), (QStringList{QStringLiteral("status"), QStringLiteral("start")}));
}

TEST_F(SingboxDesktopTest, RunningAndCurrentNeedsNoElevation) {
    // A running service whose reported fingerprint matches the bundled file needs no elevation and
    // exactly one GetDaemonInfo call.
    setup.installAndRun();
    const std::size_t before = elevations();
    auto desktop = initialisedDesktop(setup);
    EXPECT_TRUE(test::await(desktop->requestVPNPermission()));
    EXPECT_EQ(elevations(), before);
    EXPECT_EQ(setup.fake().entries("call", "GetDaemonInfo").size(), 1u);  // no wait loop
}

TEST_F(SingboxDesktopTest, AnInstallReportingNoFingerprintIsReinstalled) {
    setup.installAndRun();
    // A reported size and time of zero do not match the bundled file, so one install is added and
    // it is the last verb.
    setup.fake().configure("daemonInfo", {{"executableSize", 0}, {"executableModTimeUnix", 0}});
    const std::size_t before = elevations();
    auto desktop = initialisedDesktop(setup);
    EXPECT_TRUE(test::await(desktop->requestVPNPermission()));
    EXPECT_EQ(elevations(), before + 1);
    EXPECT_EQ(setup.verbs().last(), QStringLiteral("install"));
}

TEST_F(SingboxDesktopTest, AnInstallOfAnotherFileIsReinstalled) {
    setup.installAndRun();
    // An empty listen address is enough to read the bundled fingerprint. The fake then reports a
    // time 60 s older, which differs and triggers a reinstall.
    const auto bundled = DaemonServiceManager(QString(), setup.serviceOptions()).bundledFingerprint();
    ASSERT_TRUE(bundled);
    setup.fake().configure("daemonInfo", {{"executableModTimeUnix", bundled->modTimeUnix - 60}});
    auto desktop = initialisedDesktop(setup);
    EXPECT_TRUE(test::await(desktop->requestVPNPermission()));
    EXPECT_EQ(setup.verbs().last(), QStringLiteral("install"));
}

TEST_F(SingboxDesktopTest, AServiceAnsweringTooLateIsReinstalled) {
    setup.installAndRun();
    setup.fake().configure("delayMs", {{"GetDaemonInfo", 2000}});  // past the (scaled) 3 s
    auto desktop = initialisedDesktop(setup);
    // The call stays pending while the slow answer runs past the deadline. Once the install verb
    // appears, the delay is cleared so that polling after the reinstall succeeds.
    auto permission = desktop->requestVPNPermission();
    // The 10 s bound covers the scaled deadline plus the probe and install that follow it.
    ASSERT_TRUE(test::waitUntil([&] { return setup.verbs().last() == QLatin1String("install"); }, 10000));
    setup.fake().configure("delayMs", json::object());  // the new service answers
    EXPECT_TRUE(test::await(std::move(permission)));
}

TEST_F(SingboxDesktopTest, DecliningThePromptYieldsFalseAndChangesNothing) {
    // A declined install makes requestVPNPermission return false without polling GetDaemonInfo.
    // Asking status afterwards with a cleared config gives 3, the not-installed code.
    setup.serviceConfig({{"exitCodes", {{"install", test::kDeclinedExitCode}}}});
    auto desktop = initialisedDesktop(setup);
    EXPECT_FALSE(test::await(desktop->requestVPNPermission()));
    EXPECT_TRUE(setup.fake().entries("call", "GetDaemonInfo").empty());
    setup.serviceConfig(json::object());
    EXPECT_EQ(setup.serviceVerb({QStringLiteral("status")}), 3);  // still not installed
}

TEST_F(SingboxDesktopTest, AFailingElevatedCommandIsAProcessError) {
    // An install exiting 1 is neither success nor decline, so its ProcessError reaches the caller
    // unchanged.
    setup.serviceConfig({{"exitCodes", {{"install", 1}}}});
    auto desktop = initialisedDesktop(setup);
    try {
        test::await(desktop->requestVPNPermission());
        FAIL() << "no error";
    } catch (const ProcessError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("elevated service command failed"));
        EXPECT_EQ(error.errorCode(), 1);
    }
}

TEST_F(SingboxDesktopTest, ARepairedServiceThatNeverAnswersYieldsFalseAfterTwentyAttempts) {
    // With serve false the fake accepts the install but never answers. The wait then gives up
    // after twenty polls and returns false, and the install stays the last verb.
    setup.serviceConfig({{"serve", false}});
    auto desktop = initialisedDesktop(setup);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(test::await(desktop->requestVPNPermission()));
    // 20 waits of the scaled 500 ms at least.
    EXPECT_GE(timer.elapsed(), test::earliestEnd(20 * TimeScale::ms(500)));
    EXPECT_EQ(setup.verbs().last(), QStringLiteral("install"));
}

// isStaleInstall compares the size and modification seconds the daemon reports with the bundled
// file's fingerprint. An exact match is current; a change in either field, or zeros, is stale. The
// manager named without points at a path holding no daemon.
TEST(SingboxDesktopStaleTest, StaleInstallTable) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("singbox-bridge-daemon")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1234567");
    file.close();
    const DaemonServiceManager manager(QStringLiteral("127.0.0.1:10086"), {dir.path(), nullptr});
    const DaemonFingerprint bundled = *manager.bundledFingerprint();
    const DaemonServiceManager without(QStringLiteral("127.0.0.1:10086"),
                                       {dir.filePath(QStringLiteral("none")), nullptr});

    const auto info = [](qint64 size, qint64 time) {
        singbox_desktop::DaemonInfo message;
        message.set_executablesize(size);
        message.set_executablemodtimeunix(time);
        return message;
    };
    EXPECT_FALSE(SingboxDesktop::isStaleInstall(manager, info(bundled.size, bundled.modTimeUnix)));
    EXPECT_TRUE(SingboxDesktop::isStaleInstall(manager, info(0, 0)));
    EXPECT_TRUE(SingboxDesktop::isStaleInstall(manager, info(bundled.size + 1, bundled.modTimeUnix)));
    EXPECT_TRUE(SingboxDesktop::isStaleInstall(manager, info(bundled.size, bundled.modTimeUnix + 1)));
    // Nothing to compare with: the answering service is taken as current.
    EXPECT_FALSE(SingboxDesktop::isStaleInstall(without, info(0, 0)));
    EXPECT_FALSE(SingboxDesktop::isStaleInstall(without, info(1, 2)));
}

// ---- operations

TEST_F(SingboxDesktopTest, ConnectSendsTheExactStartOptions) {
    // The request carries the profile text unchanged and spells out every option; all are off or
    // zero apart from the VPN network mode.
    setup.fake().start(setup.port());
    auto desktop = initialisedDesktop(setup);
    test::await(desktop->connect(SessionOptions{validProfile(), NetworkMode::vpn}));
    const auto calls = setup.fake().entries("call", "StartService");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["request"], json({{"configContent", validProfile().toStdString()},
                                         {"options",
                                          {{"systemProxyEnabled", false},
                                           {"oomKillerEnabled", false},
                                           {"oomKillerDisabled", false},
                                           {"oomMemoryLimit", "0"},
                                           {"disableIpv6", false},
                                           {"networkMode", "NETWORK_MODE_VPN"}}}}))
        << calls[0].dump();
    EXPECT_EQ(calls[0]["path"], "/singbox_desktop.ControlService/StartService");
}

// Each failure becomes a PlatformError with an operation code. The daemon's message is kept when
// present, and an empty one is replaced by the GrpcError text. The config check's message equals
// the one the fake recorded for the invalid profile.
TEST_F(SingboxDesktopTest, FailuresBecomePlatformErrors) {
    setup.fake().start(setup.port());
    setup.fake().configure("fail", {{"StartService", {{"code", 9}, {"message", "engine refused the profile"}}},
                                    {"StopService", {{"code", 13}, {"message", ""}}}});
    auto desktop = initialisedDesktop(setup);
    try {
        test::await(desktop->connect(SessionOptions{validProfile(), NetworkMode::vpn}));
        FAIL() << "no error";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.code(), QStringLiteral("CONNECT_FAILED"));
        EXPECT_EQ(error.message(), QStringLiteral("engine refused the profile"));
    }
    try {
        test::await(desktop->disconnect());
        FAIL() << "no error";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.code(), QStringLiteral("DISCONNECT_FAILED"));
        EXPECT_EQ(error.message(),
                  GrpcError(grpc::StatusCode::INTERNAL, QString()).toString());  // no message: the text form
    }
    try {
        // The config check starts a worker, so the real time scale is restored inside this block
        // only.
        const test::ScopedTimeScale workerBounds(kWorkerScale);
        test::await(desktop->checkConfig(QStringLiteral(R"({"outbounds":[]})")));
        FAIL() << "no error";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.code(), QStringLiteral("INVALID_CONFIG"));
        EXPECT_FALSE(error.message().isEmpty());
        const auto invalid = setup.fake().entries("invalid", "CheckConfig");
        ASSERT_EQ(invalid.size(), 1u);
        EXPECT_EQ(error.message().toStdString(), invalid[0]["message"].get<std::string>());
    }
}

// The first check passes with the valid profile. The configured worker output then makes the next
// check fail outside gRPC, which surfaces as StateError rather than PlatformError.
TEST_F(SingboxDesktopTest, ACheckedProfileAndAWorkerFaultThatIsNoGrpcError) {
    const test::ScopedTimeScale workerBounds(kWorkerScale);
    auto desktop = initialisedDesktop(setup);
    test::await(desktop->checkConfig(validProfile()));
    setup.fake().configure("worker", {{"stdout", json::array({"READY abc"})}});
    EXPECT_THROW(test::await(desktop->checkConfig(validProfile())), StateError);
}

TEST_F(SingboxDesktopTest, UnaryCallsPassTheirFailuresOn) {
    setup.fake().start(setup.port());
    auto desktop = initialisedDesktop(setup);
    test::await(desktop->connect(SessionOptions{validProfile(), NetworkMode::vpn}));
    // The later calls are made only once the status stream reports started.
    ASSERT_TRUE(test::waitUntil([&] { return test::await(desktop->getServiceState()) == ServiceState::started; }));
    test::await(desktop->selectOutbound(QStringLiteral("proxy"), QStringLiteral("b")));
    test::await(desktop->urlTest(QStringLiteral("proxy")));
    test::await(desktop->closeAllConnections());
    EXPECT_EQ(setup.fake().entries("call", "SelectOutbound").at(0)["request"],
              json({{"groupTag", "proxy"}, {"outboundTag", "b"}}));
    EXPECT_EQ(setup.fake().entries("call", "URLTest").at(0)["request"], json({{"outboundTag", "proxy"}}));

    // Unary calls pass GrpcError on unchanged: NOT_FOUND for an unknown member, and the configured
    // failure for closeAllConnections.
    try {
        test::await(desktop->selectOutbound(QStringLiteral("proxy"), QStringLiteral("missing")));
        FAIL() << "no error";
    } catch (const GrpcError &error) {
        EXPECT_EQ(error.code(), grpc::StatusCode::NOT_FOUND);
    }
    setup.fake().configure("fail", {{"CloseAllConnections", {{"code", 14}, {"message", "busy"}}}});
    EXPECT_THROW(test::await(desktop->closeAllConnections()), GrpcError);
}

// Before initialize, daemon operations throw the initialise-first StateError, while the state and
// traffic queries answer stopped and all zeros.
TEST_F(SingboxDesktopTest, BeforeInitialiseEveryDaemonOperationIsAStateError) {
    auto desktop = SingboxDesktop::create(desktopOptions(setup));
    const auto expectStateError = [](auto task) {
        try {
            test::await(std::move(task));
            ADD_FAILURE() << "no error";
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("SingboxClient.initialize() must be called first"));
        }
    };
    expectStateError(desktop->connect(SessionOptions{validProfile(), NetworkMode::vpn}));
    expectStateError(desktop->disconnect());
    expectStateError(desktop->checkConfig(validProfile()));
    expectStateError(desktop->requestVPNPermission());
    expectStateError(desktop->selectOutbound(QStringLiteral("proxy"), QStringLiteral("a")));
    expectStateError(desktop->urlTest(QStringLiteral("proxy")));
    expectStateError(desktop->closeAllConnections());
    EXPECT_EQ(test::await(desktop->getServiceState()), ServiceState::stopped);
    EXPECT_EQ(test::await(desktop->getTrafficStats()), TrafficStats{});
}

// With no daemon listening the query answers stopped rather than failing; once the fake starts,
// connect is retried until it is reachable.
TEST_F(SingboxDesktopTest, ServiceStateQuery) {
    auto desktop = initialisedDesktop(setup);
    EXPECT_EQ(test::await(desktop->getServiceState()), ServiceState::stopped);  // nobody listens
    setup.fake().start(setup.port());
    connectOnceReachable(*desktop);
    EXPECT_TRUE(test::waitUntil([&] { return test::await(desktop->getServiceState()) == ServiceState::started; }));
    // Each query took its first message and cancelled the stream; the fake
    // notices a cancel a moment later.
    EXPECT_TRUE(setup.fake().waitForEntry("cancelled", "SubscribeServiceStatus"));
}

// ---- streams

template <typename T>
struct Recorder {
    QList<T> events;
    QObject context;  // the connection ends with the recorder
    template <typename Signal>
    void listen(EngineEvents *source, Signal signal) {
        // Each emission is appended in order; T must match the signal's argument type.
        QObject::connect(source, signal, &context, [this](const T &event) { events.append(event); });
    }
};

// Trace of the script: STARTING, STARTED, STARTED, FATAL, FATAL, FATAL gives starting, started and
// then stopped only once, since repeated states are dropped. Each FATAL with a message raises a
// fault, two in all, while the FATAL without one raises none.
TEST_F(SingboxDesktopTest, StatusStreamSuppressesRepeatsAndDeliversFatalTexts) {
    setup.fake().configure("statusSequence",
                           json::array({{{"status", "STARTING"}},
                                        {{"status", "STARTED"}},
                                        {{"status", "STARTED"}},
                                        {{"status", "FATAL"}, {"errorMessage", "tun: permission denied"}},
                                        {{"status", "FATAL"}, {"errorMessage", "tun: permission denied"}},
                                        {{"status", "FATAL"}}}));
    setup.fake().start(setup.port());
    auto desktop = initialisedDesktop(setup);
    Recorder<ServiceState> states;
    Recorder<QString> faults;
    states.listen(desktop->events(), &EngineEvents::serviceStateChanged);
    faults.listen(desktop->events(), &EngineEvents::faultOccurred);
    ASSERT_TRUE(test::waitUntil([&] { return faults.events.size() == 2; }));
    // A further 100 ms wait shows that nothing more arrives.
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(states.events,
              (QList<ServiceState>{ServiceState::starting, ServiceState::started, ServiceState::stopped}));
    EXPECT_EQ(faults.events,
              (QStringList{QStringLiteral("tun: permission denied"), QStringLiteral("tun: permission denied")}));
    EXPECT_EQ(setup.fake().entries("call", "SubscribeServiceStatus").size(), 1u);  // one loop for both streams
}

TEST_F(SingboxDesktopTest, TrafficSnapshotIsZeroUntilTheFirstMessageAndAfterTheStreamEnds) {
    setup.fake().configure("traffic", {{"uplink", 10},
                                       {"downlink", 20},
                                       {"uplinkTotal", 1000},
                                       {"downlinkTotal", 2000},
                                       {"memory", 4096},
                                       {"goroutines", 7},
                                       {"connectionsIn", 1},
                                       {"connectionsOut", 2}});
    // A 20 ms interval makes the first traffic message arrive quickly.
    setup.fake().configure("trafficIntervalMs", 20);
    setup.fake().start(setup.port());
    auto desktop = initialisedDesktop(setup);
    test::await(desktop->connect(SessionOptions{validProfile(), NetworkMode::vpn}));
    ASSERT_TRUE(test::waitUntil([&] { return test::await(desktop->getServiceState()) == ServiceState::started; }));
    EXPECT_EQ(test::await(desktop->getTrafficStats()), TrafficStats{});  // nobody listens yet

    Recorder<TrafficStats> traffic;
    traffic.listen(desktop->events(), &EngineEvents::trafficStatsChanged);
    ASSERT_TRUE(test::waitUntil([&] { return !traffic.events.isEmpty(); }));
    const TrafficStats expected{10, 20, 1000, 2000, 4096, 7, 1, 2};
    EXPECT_EQ(traffic.events.first(), expected);
    // After a message, the snapshot query returns the values of the last message received.
    EXPECT_EQ(test::await(desktop->getTrafficStats()), expected);

    setup.fake().kill();  // the stream fails: no data any more
    // Waited for, since the loop only notices the dead stream after it fails.
    EXPECT_TRUE(test::waitUntil([&] { return test::await(desktop->getTrafficStats()) == TrafficStats{}; }));
    EXPECT_EQ(traffic.events.last(), expected);  // nothing emitted for the reset
}

// A log message with reset true is delivered as an empty list first and then as a second emission
// with its entries, the level names mapped to LogLevel values.
TEST_F(SingboxDesktopTest, LogResetGivesAnEmptyListThenTheEntries) {
    setup.fake().configure(
        "logSequence", json::array({{{"reset", true},
                                     {"messages", json::array({{{"level", "WARN"}, {"message", "dns: slow"}},
                                                               {{"level", "INFO"}, {"message", "router: ready"}}})}}}));
    setup.fake().start(setup.port());
    auto desktop = initialisedDesktop(setup);
    Recorder<QList<LogEntry>> log;
    log.listen(desktop->events(), &EngineEvents::coreLogReceived);
    ASSERT_TRUE(test::waitUntil([&] { return log.events.size() == 2; }));
    EXPECT_EQ(log.events[0], QList<LogEntry>{});
    EXPECT_EQ(log.events[1], (QList<LogEntry>{{LogLevel::warn, QStringLiteral("dns: slow")},
                                              {LogLevel::info, QStringLiteral("router: ready")}}));
}

TEST_F(SingboxDesktopTest, GroupsOfTheRunningProfile) {
    setup.fake().start(setup.port());
    auto desktop = initialisedDesktop(setup);
    Recorder<QList<OutboundGroup>> groups;
    groups.listen(desktop->events(), &EngineEvents::outboundGroupsChanged);
    test::await(desktop->connect(SessionOptions{validProfile(), NetworkMode::vpn}));
    // Waits past any empty group lists emitted before the profile runs.
    ASSERT_TRUE(test::waitUntil([&] { return !groups.events.isEmpty() && !groups.events.last().isEmpty(); }));
    const OutboundGroup proxy = groups.events.last().first();
    EXPECT_EQ(proxy.tag, QStringLiteral("proxy"));
    EXPECT_EQ(proxy.selected, QStringLiteral("a"));
    ASSERT_EQ(proxy.items.size(), 2);
    EXPECT_EQ(proxy.items[0].tag, QStringLiteral("a"));
    EXPECT_EQ(proxy.items[0].urlTestTime, std::nullopt);  // no URL test yet
}

// At half scale the retry pause is 1.5 s. Timing starts only once stopped has been seen, a little
// after the loop's own timer began. That is why the lower bound allows 300 ms less and the upper
// bound 1.5 s more.
TEST_F(SingboxDesktopTest, AStreamLoopResumesAboutThreeSecondsAfterTheDaemonCameBack) {
    test::ScopedTimeScale slower(0.5);  // a pause of 1.5 s, long enough to tell apart
    setup.fake().start(setup.port());
    auto desktop = initialisedDesktop(setup);
    Recorder<ServiceState> states;
    states.listen(desktop->events(), &EngineEvents::serviceStateChanged);
    test::await(desktop->connect(SessionOptions{validProfile(), NetworkMode::vpn}));
    ASSERT_TRUE(test::waitUntil([&] { return states.events.endsWith(ServiceState::started); }));
    const auto subscriptions = [&] { return setup.fake().entries("call", "SubscribeServiceStatus").size(); };
    ASSERT_EQ(subscriptions(), 1u);

    setup.fake().kill();  // the stream fails: stopped
    ASSERT_TRUE(test::waitUntil([&] { return states.events.last() == ServiceState::stopped; }));
    QElapsedTimer sinceFailure;
    sinceFailure.start();
    setup.fake().restart();
    // The 10 s bound covers the pause plus reconnecting to the restarted fake.
    ASSERT_TRUE(test::waitUntil([&] { return subscriptions() == 2; }, 10000));
    const qint64 pause = sinceFailure.elapsed();
    EXPECT_GE(pause, TimeScale::ms(3000) - 300);
    EXPECT_LE(pause, TimeScale::ms(3000) + 1500);

    // A second connect brings the engine back to started over the resumed stream.
    test::await(desktop->connect(SessionOptions{validProfile(), NetworkMode::vpn}));
    EXPECT_TRUE(test::waitUntil([&] { return states.events.last() == ServiceState::started; }));
}

// start() opens all four subscriptions with no listener attached; calling it again or adding a
// listener later opens no second status stream.
TEST_F(SingboxDesktopTest, StartOpensEveryStreamWithoutListeners) {
    setup.fake().start(setup.port());
    auto desktop = initialisedDesktop(setup);
    desktop->events()->start();
    for (const char *method : {"SubscribeServiceStatus", "SubscribeStatus", "SubscribeLog", "SubscribeGroups"})
        EXPECT_TRUE(setup.fake().waitForEntry("call", method)) << method;
    desktop->events()->start();  // each loop runs once
    Recorder<ServiceState> states;
    states.listen(desktop->events(), &EngineEvents::serviceStateChanged);
    test::waitUntil([] { return false; }, 100);
    EXPECT_EQ(setup.fake().entries("call", "SubscribeServiceStatus").size(), 1u);
}

// Dropping the only reference to the desktop cancels both pending stream calls; the fake records
// each cancel within 2 s.
TEST_F(SingboxDesktopTest, ADroppedDesktopEndsItsOpenStreamsAtOnce) {
    setup.fake().start(setup.port());
    auto desktop = initialisedDesktop(setup);
    Recorder<ServiceState> states;
    Recorder<QList<LogEntry>> log;
    states.listen(desktop->events(), &EngineEvents::serviceStateChanged);
    log.listen(desktop->events(), &EngineEvents::coreLogReceived);
    // Both loops wait for the daemon's next message, which does not come.
    ASSERT_TRUE(test::waitUntil([&] { return !states.events.isEmpty() && !log.events.isEmpty(); }));
    desktop.reset();
    EXPECT_TRUE(setup.fake().waitForEntry("cancelled", "SubscribeServiceStatus", 2000));
    EXPECT_TRUE(setup.fake().waitForEntry("cancelled", "SubscribeLog", 2000));
}

// Without initialize, each pass of the status loop fails; across about three retry periods,
// stopped is still emitted only once.
TEST_F(SingboxDesktopTest, BeforeInitialiseTheStatusLoopReportsStoppedOnce) {
    auto desktop = SingboxDesktop::create(desktopOptions(setup));
    Recorder<ServiceState> states;
    states.listen(desktop->events(), &EngineEvents::serviceStateChanged);
    test::waitUntil([] { return false; }, TimeScale::ms(3000) * 3);  // three failed passes
    EXPECT_EQ(states.events, QList<ServiceState>{ServiceState::stopped});
}

// Runs through SingboxClient with the factory building a real desktop. Initialising happens once
// and contacts nothing, and selectOutbound with one argument targets the proxy group.
// resetForTesting is called at both ends because the installed desktop is process-wide.
TEST(SingboxClientIntegrationTest, InitialisesOnceAndSelectsInTheProxyGroup) {
    SingboxClient::resetForTesting();
    SingboxClient client;
    test::ScopedTimeScale scale(0.1);
    test::FakeServiceSetup setup;
    setup.fake().start(setup.port());
    SingboxClient::setPlatformFactory([&setup] { return SingboxDesktop::create(desktopOptions(setup)); });
    test::await(client.initialize());
    const std::size_t journalAfterInit = setup.fake().journal().size();
    EXPECT_EQ(journalAfterInit, 1u);  // the fake's own start: initialising contacts nothing
    test::await(client.initialize());
    EXPECT_EQ(setup.fake().journal().size(), journalAfterInit);

    test::await(client.connect(SessionOptions{validProfile(), NetworkMode::vpn}));
    ASSERT_TRUE(test::waitUntil([&] { return test::await(client.getServiceState()) == ServiceState::started; }));
    test::await(client.selectOutbound(QStringLiteral("b")));
    EXPECT_EQ(setup.fake().entries("call", "SelectOutbound").at(0)["request"],
              json({{"groupTag", "proxy"}, {"outboundTag", "b"}}));
    SingboxClient::resetForTesting();
}

}  // namespace
