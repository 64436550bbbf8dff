/*
 * Drives ProxyVpnCore against a fake sing-box daemon run by FakeServiceSetup, with SingboxClient's
 * platform factory aimed at that fake's control port and service options. Each test scripts the
 * fake (delays, failures, status and group sequences) and calls the facade's coroutines. It then
 * checks the results, the ConnectionStatus values gathered in `statuses`, and the order and
 * content of the requests read back from the fake's journal. Waits run under kScale, so elapsed
 * times are compared with test::earliestEnd of scaled durations. MessageCapture gathers Qt log
 * lines so tests can check what the engine logs and that no line carries a profile.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

#include "golden_profiles.h"
#include "shared/app_logger.h"
#include "singbox_bridge/daemon/fake_service_setup.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "singbox_bridge/daemon/singbox_desktop.h"
#include "universal_app_tavrinor/vpn/proxy_vpn_core.h"
#include "tests/support/timer_bounds.h"

// Readable failures of the result comparisons below.
void PrintTo(const ConnectResult &result, std::ostream *out) {
    // gtest uses this overload when an EXPECT_EQ on ConnectResult fails: a failure shows its code
    // and message, any other alternative prints as ConnectSuccess.
    if (const auto *failure = std::get_if<ConnectFailure>(&result))
        *out << "ConnectFailure(" << failure->code.toStdString() << ", " << failure->message.toStdString() << ")";
    else
        *out << "ConnectSuccess";
}

namespace {

using nlohmann::json;
using vpntest::proxy;

// 10 s -> 2.5 s, 3.42 s -> 855 ms, 600 ms -> 150 ms. Not smaller: the profile
// check's worker must still report ready within its (scaled) 10 s while the
// whole suite runs beside it.
constexpr double kScale = 0.25;

// Every Qt message while it lives, with its category.
class MessageCapture {
public:
    // One captured message: the category from its log context (empty when the context has none)
    // and its text.
    struct Line {
        QString category;
        QString text;
    };

    // s_current holds a single capture, so two captures must not be alive at once; the previous
    // handler is kept to be put back on destruction.
    MessageCapture() {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    // Messages that arrive after this find s_current null and are dropped by handle.
    ~MessageCapture() {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    // Returns a copy taken under the lock, because Qt can call the handler from any thread while a
    // test reads.
    QList<Line> lines() const {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    QStringList textsOf(const QString &category) const {
        QStringList texts;
        for (const Line &line : lines())
            if (line.category == category) texts.append(line.text);
        return texts;
    }

private:
    // Messages are stored and never passed on to the previous handler, so nothing captured reaches
    // the console.
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &text) {
        if (!s_current) return;
        QMutexLocker lock(&s_current->m_mutex);
        s_current->m_lines.append({QString::fromUtf8(context.category ? context.category : ""), text});
    }

    static inline MessageCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QList<Line> m_lines;
};

// proxy 7 reached at an address literal, HTTP chosen: the selector "proxy"
// over http-7 and socks-7, http-7 its default.
const ProxyModel &proxy7() {
    // Built once and returned by reference, so every caller builds its profile from the same
    // proxy.
    static const ProxyModel p = proxy(7, QStringLiteral("203.0.113.7"), QStringLiteral("DE"), QStringLiteral("p@ss:7"));
    return p;
}
// A profile with `p` as both the chosen proxy and the only one listed, with no backend links,
// written by the same builder the golden files came from.
QString profileOf(const ProxyModel &p, TypeProxyEnum protocol = TypeProxyEnum::http) {
    return vpntest::goldenBuilder().buildConfig(protocol, p, {}, {p});
}
// A profile the daemon's check refuses.
const QString kRefusedProfile =
    QStringLiteral(R"({"outbounds":[{"type":"selector","tag":"proxy","outbounds":["nowhere"]}]})");

// Turns any success into "success", so one string comparison covers both outcomes and prints
// readably.
QString codeOf(const ConnectResult &result) {
    if (const auto *failure = std::get_if<ConnectFailure>(&result)) return failure->code;
    return QStringLiteral("success");
}
// Empty for a success, so it can be streamed into a failure message without another check.
QString messageOf(const ConnectResult &result) {
    const auto *failure = std::get_if<ConnectFailure>(&result);
    return failure ? failure->message : QString();
}

class ProxyVpnCoreTest : public ::testing::Test {
protected:
    // The singleton is reset first so no client from an earlier test survives. The factory
    // captures `this`, so every platform created later reads this test's port and service options.
    // `context` is the receiver, so the status slot goes away with the fixture.
    void SetUp() override {
        SingboxClient::resetForTesting();
        SingboxClient::setPlatformFactory([this] {
            SingboxDesktop::Options options;
            options.controlPort = setup.port();
            options.service = setup.serviceOptions();
            return SingboxDesktop::create(options);
        });
        core = std::make_unique<ProxyVpnCore>();
        QObject::connect(core.get(), &ProxyVpnCore::statusChanged, &context,
                         [this](ConnectionStatus status) { statuses.append(status); });
    }
    // The facade goes before the client is reset, so it never outlives the client it uses.
    void TearDown() override {
        core.reset();
        SingboxClient::resetForTesting();
    }

    // The fake's journal entries of `method` calls ("call" events).
    std::vector<json> calls(const std::string &method) const { return setup.fake().entries("call", method); }
    // How many `method` calls the fake has seen so far, counting the ones from earlier steps of
    // the same test.
    std::size_t count(const std::string &method) const { return calls(method).size(); }
    // Methods of the calls so far, in journal order, among `methods`.
    std::vector<std::string> callOrder(const std::set<std::string> &methods) const {
        // Journal entries other than calls, and calls to methods outside `methods`, are skipped,
        // so order checks ignore unrelated traffic.
        std::vector<std::string> order;
        for (const json &entry : setup.fake().journal()) {
            const std::string method = entry.value("method", std::string());
            if (entry.value("event", std::string()) == "call" && methods.count(method)) order.push_back(method);
        }
        return order;
    }

    // A running service, connected with proxy 7's profile.
    void connectOnce() {
        // ASSERT_EQ returns only from this helper, so a test that calls it goes on after a failed
        // connect with that failure reported.
        ASSERT_EQ(codeOf(test::await(core->connect(profileOf(proxy7()), QString()))), QStringLiteral("success"));
    }
    void waitForStatus(ConnectionStatus status) {
        // Only the latest status counts; an earlier match that has since been replaced keeps
        // waiting until the timeout.
        EXPECT_TRUE(test::waitUntil([&] { return !statuses.isEmpty() && statuses.last() == status; }))
            << enumText(status).toStdString();
    }

    // Declared first, so it is destroyed last and the scale holds while setup and core shut down.
    test::ScopedTimeScale scale{kScale};
    // mutable because the const journal helpers call setup.fake().
    mutable test::FakeServiceSetup setup;
    std::unique_ptr<ProxyVpnCore> core;
    QObject context;
    QList<ConnectionStatus> statuses;
};

// ---- connect

TEST_F(ProxyVpnCoreTest, ConnectFromStoppedChecksStartsAndSelects) {
    const QString profile = profileOf(proxy7());
    const ConnectResult result = test::await(core->connect(profile, QStringLiteral("socks-7")));
    EXPECT_EQ(codeOf(result), QStringLiteral("success")) << messageOf(result).toStdString();
    waitForStatus(ConnectionStatus::connected);
    EXPECT_EQ(statuses.first(), ConnectionStatus::connecting);
    EXPECT_FALSE(statuses.contains(ConnectionStatus::error));

    // StopService is in the filter to show that no stop was sent when starting from stopped.
    EXPECT_EQ(callOrder({"CheckConfig", "StartService", "SelectOutbound", "StopService"}),
              (std::vector<std::string>{"CheckConfig", "StartService", "SelectOutbound"}));
    EXPECT_EQ(calls("CheckConfig").at(0)["request"]["content"], profile.toStdString());
    EXPECT_EQ(calls("StartService").at(0)["request"]["configContent"], profile.toStdString());
    // The chosen tag is applied in the selector "proxy" that the profile builds over http-7 and
    // socks-7.
    EXPECT_EQ(calls("SelectOutbound").at(0)["request"], json({{"groupTag", "proxy"}, {"outboundTag", "socks-7"}}));
    EXPECT_TRUE(test::await(core->isConnected()));
}

TEST_F(ProxyVpnCoreTest, ARunningServiceIsStoppedFirstAndBackToBackConnectsRunInCallOrder) {
    const QString first = profileOf(proxy7());
    const QString second = profileOf(proxy(8, QStringLiteral("203.0.113.8")));
    // All three operations start before any is awaited; awaiting `two` first cannot push it ahead
    // of `one`.
    auto one = core->connect(first, QString());
    auto two = core->connect(second, QStringLiteral("socks-8"));
    auto switching = core->selectOutbound(QStringLiteral("http-8"), false);
    EXPECT_EQ(codeOf(test::await(std::move(two))), QStringLiteral("success"));
    EXPECT_EQ(codeOf(test::await(std::move(one))), QStringLiteral("success"));
    EXPECT_TRUE(test::await(std::move(switching)));

    // The first start, a stop of that service, then the second start; the two selects are
    // connect's socks-8 followed by the switch's http-8.
    EXPECT_EQ(
        callOrder({"StartService", "StopService", "SelectOutbound"}),
        (std::vector<std::string>{"StartService", "StopService", "StartService", "SelectOutbound", "SelectOutbound"}));
    const auto starts = calls("StartService");
    EXPECT_EQ(starts.at(0)["request"]["configContent"], first.toStdString());
    EXPECT_EQ(starts.at(1)["request"]["configContent"], second.toStdString());
    const auto selects = calls("SelectOutbound");
    EXPECT_EQ(selects.at(0)["request"]["outboundTag"], "socks-8");
    EXPECT_EQ(selects.at(1)["request"]["outboundTag"], "http-8");
    // The old service's connections were closed before the stop.
    EXPECT_GE(count("CloseAllConnections"), 1u);
}

TEST_F(ProxyVpnCoreTest, AServiceThatNeverStartsIsNotReadyAfterTenSecondsAndIsStopped) {
    // The fake stays in its starting state for the whole test, so the ready wait can only time
    // out.
    setup.fake().configure("startDelayMs", 600000);  // STARTING for good
    QElapsedTimer timer;
    timer.start();
    const ConnectResult result = test::await(core->connect(profileOf(proxy7()), QStringLiteral("socks-7")));
    EXPECT_EQ(result, ConnectResult(ConnectFailure{QStringLiteral("service_not_ready"),
                                                   QStringLiteral("VPN service did not reach started state.")}));
    // The 10 s ready wait, scaled to 2.5 s by kScale, must have run out before the failure.
    EXPECT_GE(timer.elapsed(), test::earliestEnd(TimeScale::ms(10000)));
    // After the timeout the service is stopped and nothing is selected.
    EXPECT_EQ(callOrder({"StartService", "StopService", "SelectOutbound"}),
              (std::vector<std::string>{"StartService", "StopService"}));
    waitForStatus(ConnectionStatus::disconnected);
}

TEST_F(ProxyVpnCoreTest, AFailedStartWhoseServiceStartsAnywayIsASuccess) {
    // The fake answers StartService with an error yet brings the service up, so the readiness wait
    // succeeds.
    setup.fake().configure("fail",
                           {{"StartService", {{"code", 14}, {"message", "engine busy"}, {"startAnyway", true}}}});
    MessageCapture capture;
    const ConnectResult result = test::await(core->connect(profileOf(proxy7()), QStringLiteral("socks-7")));
    EXPECT_EQ(codeOf(result), QStringLiteral("success")) << messageOf(result).toStdString();
    EXPECT_EQ(count("SelectOutbound"), 1u);
    // The start error still shows in the engine's log category, although connect reports success.
    EXPECT_TRUE(capture.textsOf(QStringLiteral("tavrinor.singbox"))
                    .contains(QStringLiteral(
                        "singbox-go [connect] plugin reported failure: PlatformError(CONNECT_FAILED, engine busy)")));
}

TEST_F(ProxyVpnCoreTest, AFailedStartThatNeverStartsFailsWithTheStartError) {
    // Without startAnyway the service never comes up, so the start error becomes the result.
    setup.fake().configure("fail", {{"StartService", {{"code", 9}, {"message", "engine refused the profile"}}}});
    QElapsedTimer timer;
    timer.start();
    const ConnectResult result = test::await(core->connect(profileOf(proxy7()), QStringLiteral("socks-7")));
    EXPECT_EQ(result, ConnectResult(
                          ConnectFailure{QStringLiteral("connect_failed"),
                                         QStringLiteral("PlatformError(CONNECT_FAILED, engine refused the profile)")}));
    EXPECT_GE(timer.elapsed(), test::earliestEnd(TimeScale::ms(20000)));  // the longer wait after a failed start
    EXPECT_EQ(count("SelectOutbound"), 0u);
    waitForStatus(ConnectionStatus::disconnected);
}

TEST_F(ProxyVpnCoreTest, DecliningElevationIsPermissionDenied) {
    // The install step exits with the code the fake setup treats as declined elevation.
    setup.serviceConfig({{"exitCodes", {{"install", test::kDeclinedExitCode}}}});
    const ConnectResult result = test::await(core->connect(profileOf(proxy7()), QStringLiteral("socks-7")));
    EXPECT_EQ(result, ConnectResult(ConnectFailure{QStringLiteral("permission_denied"),
                                                   QStringLiteral("VPN permission was not granted.")}));
    waitForStatus(ConnectionStatus::disconnected);
    EXPECT_EQ(statuses, (QList<ConnectionStatus>{ConnectionStatus::connecting, ConnectionStatus::disconnected}));
    // Denied before any daemon request: no profile check and no start.
    EXPECT_EQ(count("CheckConfig") + count("StartService"), 0u);
}

// The old service still runs (its state query timed out, so it was not
// stopped) when the new profile is refused: a failure, never the old
// profile reported as connected.
TEST_F(ProxyVpnCoreTest, ARefusedProfileWhileTheOldServiceRunsFails) {
    connectOnce();
    const std::size_t selects = count("SelectOutbound");
    // The long status delay lets the state query time out, so the old service is not stopped; the
    // 400 ms check delay leaves time to spot the second CheckConfig.
    setup.fake().configure("delayMs", {{"SubscribeServiceStatus", 3000}, {"CheckConfig", 400}});
    auto connecting = core->connect(kRefusedProfile, QStringLiteral("socks-7"));
    // Two checks: connectOnce sent the first, so this is the refused profile's check in progress;
    // the delays are then cleared so the rest runs at normal speed.
    ASSERT_TRUE(test::waitUntil([&] { return count("CheckConfig") == 2; }, 10000));
    setup.fake().configure("delayMs", json::object());

    const ConnectResult result = test::await(std::move(connecting));
    EXPECT_EQ(codeOf(result), QStringLiteral("connect_failed"));
    EXPECT_TRUE(messageOf(result).startsWith(QStringLiteral("PlatformError(INVALID_CONFIG, ")))
        << messageOf(result).toStdString();
    waitForStatus(ConnectionStatus::error);
    // No select, no second start and no stop: the refused check ended connect before it touched
    // the running service.
    EXPECT_EQ(count("SelectOutbound"), selects);
    EXPECT_EQ(count("StartService"), 1u);
    EXPECT_EQ(count("StopService"), 0u);
    EXPECT_TRUE(test::await(core->isConnected()));  // the old one, untouched
}

TEST_F(ProxyVpnCoreTest, AFailingStopOfTheOldServiceFails) {
    connectOnce();
    const std::size_t selects = count("SelectOutbound");
    // Every StopService fails, so the new connect cannot remove the old service.
    setup.fake().configure("fail", {{"StopService", {{"code", 13}, {"message", "cannot stop"}}}});
    const ConnectResult result = test::await(core->connect(profileOf(proxy7()), QStringLiteral("socks-7")));
    EXPECT_EQ(result, ConnectResult(ConnectFailure{QStringLiteral("connect_failed"),
                                                   QStringLiteral("PlatformError(DISCONNECT_FAILED, cannot stop)")}));
    waitForStatus(ConnectionStatus::error);
    EXPECT_EQ(count("SelectOutbound"), selects);
    EXPECT_EQ(count("StartService"), 1u);
    // Still the one check from connectOnce: the failed stop ends connect before the new profile is
    // checked.
    EXPECT_EQ(count("CheckConfig"), 1u);
}

// ---- disconnect, switching, connections

TEST_F(ProxyVpnCoreTest, DisconnectStopsAndReportsDisconnected) {
    // The service is installed and running, but no engine has been started.
    setup.installAndRun();
    EXPECT_TRUE(test::await(core->disconnect()));  // already stopped: the stop is sent all the same
    EXPECT_EQ(count("StopService"), 1u);
    // Nothing is closed when the engine was not started.
    EXPECT_EQ(count("CloseAllConnections"), 0u);

    connectOnce();
    waitForStatus(ConnectionStatus::connected);
    statuses.clear();
    EXPECT_TRUE(test::await(core->disconnect()));
    waitForStatus(ConnectionStatus::disconnected);
    EXPECT_TRUE(statuses.contains(ConnectionStatus::disconnecting));
    EXPECT_FALSE(statuses.contains(ConnectionStatus::error));
    // Connections are closed before the stop, and the stop is the last of the two.
    EXPECT_EQ(callOrder({"CloseAllConnections", "StopService"}).back(), "StopService");
    EXPECT_EQ(count("CloseAllConnections"), 1u);
    EXPECT_FALSE(test::await(core->isConnected()));
}

// Selecting while stopped gives up after three pauses of 200, 400 and 600 ms (scaled) without
// sending a request.
TEST_F(ProxyVpnCoreTest, SelectingWhileStoppedFailsAfterThreePauses) {
    setup.installAndRun();
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(test::await(core->selectOutbound(QStringLiteral("socks-7"), false)));
    EXPECT_GE(timer.elapsed(), test::earliestEnd(TimeScale::ms(200) + TimeScale::ms(400) + TimeScale::ms(600)));
    EXPECT_EQ(count("SelectOutbound"), 0u);
}

TEST_F(ProxyVpnCoreTest, ASwitchIsTrueWithOrWithoutConfirmation) {
    connectOnce();
    // Confirmed by the engine's group report, however soon it comes. The two
    // switches below do the same requests; only the unconfirmed one waits out
    // 120 ms + 3 s + 300 ms, so comparing them holds on a slow or loaded
    // machine where an absolute bound on the confirmed one would not.
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(test::await(core->selectOutbound(QStringLiteral("socks-7"), false)));
    const qint64 confirmed = timer.elapsed();
    EXPECT_EQ(count("CloseAllConnections"), 0u);

    // The outbound selected already: the engine reports no change, so the
    // switch goes unconfirmed and returns after the whole wait.
    timer.restart();
    EXPECT_TRUE(test::await(core->selectOutbound(QStringLiteral("socks-7"), false)));
    const qint64 unconfirmed = timer.elapsed();
    EXPECT_GE(unconfirmed, test::earliestEnd(TimeScale::ms(3420)));
    EXPECT_LT(confirmed, unconfirmed);
    EXPECT_EQ(count("SelectOutbound"), 2u);

    // Resetting connections closes them three times once the switch is done.
    EXPECT_TRUE(test::await(core->selectOutbound(QStringLiteral("http-7"), true)));
    EXPECT_EQ(count("SelectOutbound"), 3u);
    EXPECT_EQ(count("CloseAllConnections"), 3u);
}

TEST_F(ProxyVpnCoreTest, CloseAllConnectionsSendsThreeRequestsOnlyWhileStarted) {
    setup.installAndRun();
    // False, with no request sent, while the engine is not started.
    EXPECT_FALSE(test::await(core->closeAllConnections()));
    EXPECT_EQ(count("CloseAllConnections"), 0u);
    connectOnce();
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(test::await(core->closeAllConnections()));
    // The three close requests are spaced by pauses of 80, 120 and 160 ms (scaled).
    EXPECT_GE(timer.elapsed(), test::earliestEnd(TimeScale::ms(80) + TimeScale::ms(120) + TimeScale::ms(160)));
    EXPECT_EQ(count("CloseAllConnections"), 3u);
}

// ---- reports

TEST_F(ProxyVpnCoreTest, LatencyMapsOfScriptedGroupReports) {
    // Three scripted group reports: the first has the selector "proxy" with a padded selection and
    // the group latency-de; the second has "proxy" with no items; the third has no groups.
    setup.fake().configure(
        "groupSequence",
        json::array(
            {{{"groups",
               {{{"tag", "proxy"},
                 {"selected", " http-7 "},
                 {"items",
                  {{{"tag", "http-7"}, {"urlTestTime", 1700000000}, {"urlTestDelay", 120}}, {{"tag", "socks-7"}}}}},
                {{"tag", "latency-de"},
                 {"items",
                  {{{"tag", "http-7"}, {"urlTestDelay", 95}},
                   {{"tag", "socks-7"}, {"urlTestTime", 1700000000}},
                   {{"tag", "vless-7"}}}}}}}},
             {{"groups", {{{"tag", "proxy"}, {"selected", "http-7"}}}}},
             {{"groups", json::array()}}}));
    // The fake is started directly, with no connect; initialize alone subscribes to its reports.
    setup.fake().start(setup.port());
    QList<QHash<QString, qint64>> maps;
    QObject::connect(core.get(), &ProxyVpnCore::outboundLatenciesChanged, &context,
                     [&](const QHash<QString, qint64> &map) { maps.append(map); });
    MessageCapture capture;
    test::await(core->initialize());
    ASSERT_TRUE(test::waitUntil([&] { return maps.size() == 3; }));
    // A tested member (a test time or a delay) counts; the last group wins.
    EXPECT_EQ(maps[0], (QHash<QString, qint64>{{QStringLiteral("http-7"), 95}, {QStringLiteral("socks-7"), 0}}));
    EXPECT_TRUE(maps[1].isEmpty());
    EXPECT_TRUE(maps[2].isEmpty());
    // The selection is echoed once, trimmed.
    EXPECT_EQ(capture.textsOf(QStringLiteral("tavrinor.singbox")).filter(QStringLiteral("[outbound]")),
              QStringList{QStringLiteral("singbox-go [outbound] http-7")});
}

TEST_F(ProxyVpnCoreTest, LiveLatencyTestAndTraffic) {
    setup.fake().configure("urlTestDelays", {{"http-7", 42}, {"socks-7", 77}});
    setup.fake().configure("traffic", {{"downlink", 5000}, {"downlinkTotal", 123456}});
    // A short traffic interval so reports arrive well within waitUntil's time.
    setup.fake().configure("trafficIntervalMs", 20);
    QList<QHash<QString, qint64>> maps;
    QList<VpnTrafficStats> traffic;
    QObject::connect(core.get(), &ProxyVpnCore::outboundLatenciesChanged, &context,
                     [&](const QHash<QString, qint64> &map) { maps.append(map); });
    QObject::connect(core.get(), &ProxyVpnCore::trafficStatsChanged, &context,
                     [&](const VpnTrafficStats &stats) { traffic.append(stats); });
    connectOnce();
    // The latency test is asked for the group latency-de, and the fake's scripted delays come back
    // as the new map.
    test::await(core->urlTest(QStringLiteral("latency-de")));
    EXPECT_EQ(calls("URLTest").at(0)["request"]["outboundTag"], "latency-de");
    const QHash<QString, qint64> expected{{QStringLiteral("http-7"), 42}, {QStringLiteral("socks-7"), 77}};
    EXPECT_TRUE(test::waitUntil([&] { return !maps.isEmpty() && maps.last() == expected; }));

    // Built from the fake's downlinkTotal and downlink values, in that order.
    const VpnTrafficStats running{123456, 5000};
    EXPECT_TRUE(test::waitUntil([&] { return traffic.contains(running); }));
    EXPECT_EQ(test::await(core->getTrafficStats()), running);
}

TEST_F(ProxyVpnCoreTest, EngineFaultsAndStatesBecomeStatuses) {
    // STARTED, STOPPING and FATAL should come out as connected, disconnecting and error, and
    // FATAL's message is logged as a fault.
    setup.fake().configure("statusSequence", json::array({{{"status", "STARTED"}},
                                                          {{"status", "STOPPING"}},
                                                          {{"status", "FATAL"}, {"errorMessage", "tun: busy"}}}));
    setup.fake().start(setup.port());
    MessageCapture capture;
    test::await(core->initialize());
    ASSERT_TRUE(test::waitUntil([&] { return statuses.contains(ConnectionStatus::error); }));
    EXPECT_EQ(statuses.mid(0, 2),
              (QList<ConnectionStatus>{ConnectionStatus::connected, ConnectionStatus::disconnecting}));
    EXPECT_TRUE(
        capture.textsOf(QStringLiteral("tavrinor.singbox")).contains(QStringLiteral("singbox-go [fault] tun: busy")));
}

// Engine log lines go to the debug console's own category, never to
// the in-app log; the profile, which carries the proxies' passwords, goes
// into no line at all, on success or failure.
TEST_F(ProxyVpnCoreTest, EngineLinesStayOutOfTheAppLogAndNoLineCarriesTheProfile) {
    // Cleared so that only this test's entries are searched below.
    appLogger().clearHistory();
    MessageCapture capture;
    const QString profile = profileOf(proxy7());
    connectOnce();
    // A second connect with the same profile, then one whose start fails, then one whose check
    // refuses: success and both kinds of failure each get a chance to log.
    EXPECT_EQ(codeOf(test::await(core->connect(profile, QStringLiteral("socks-7")))), QStringLiteral("success"));
    setup.fake().configure("fail", {{"StartService", {{"code", 9}, {"message", "refused"}}}});
    test::await(core->connect(profile, QStringLiteral("socks-7")));
    test::await(core->connect(kRefusedProfile, QString()));

    const QStringList engineLines = capture.textsOf(QStringLiteral("tavrinor.singbox"));
    EXPECT_TRUE(engineLines.contains(QStringLiteral("singbox-go [info] engine: started")))
        << engineLines.join('\n').toStdString();
    QStringList everything;
    for (const auto &line : capture.lines()) everything.append(line.text);
    for (const AppLogEntry &entry : appLogger().history()) {
        EXPECT_FALSE(entry.text.startsWith(QStringLiteral("singbox-go ["))) << entry.text.toStdString();
        everything.append(entry.text + entry.errorObject);
    }
    for (const QString &line : everything) {
        // The password in plain form, its percent-encoded form, and the "outbounds" key that every
        // profile text contains.
        EXPECT_FALSE(line.contains(QStringLiteral("p@ss:7"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("p%40ss%3A7"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("\"outbounds\""))) << line.toStdString();
    }
}

// ---- lifetime

TEST_F(ProxyVpnCoreTest, DisposeEndsTheReportsAndLeavesTheEngineRunning) {
    connectOnce();
    waitForStatus(ConnectionStatus::connected);
    // After dispose no report may reach the statuses, and the running engine must be left alone.
    core->dispose();
    statuses.clear();
    EXPECT_TRUE(core->getNativeLog().isEmpty());
    EXPECT_TRUE(test::await(core->isConnected()));
    // A fault scripted after dispose must not become a status.
    setup.fake().configure("statusSequence", json::array({{{"status", "FATAL"}, {"errorMessage", "late"}}}));
    // The condition is never true, so this only runs the event loop for 300 ms for late reports to
    // arrive.
    test::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(count("StopService"), 0u);

    // The next facade finds the connection.
    setup.fake().configure("statusSequence", nullptr);
    ProxyVpnCore next;
    EXPECT_TRUE(test::await(next.isConnected()));
}

// The facade destroyed while its operations wait: they end at their next
// resumption without touching it (scripts/checks/sanitizers_subset.sh checks that),
// connect with a failure, the queued operations with false; the engine is
// left as it is.
TEST_F(ProxyVpnCoreTest, DestroyedMidConnect) {
    // Each request name is a point at which the facade is destroyed mid-connect; a new facade is
    // made at the top of each round because the last round reset it.
    for (const char *point : {"GetDaemonInfo", "CheckConfig", "StartService", "SelectOutbound"}) {
        SCOPED_TRACE(point);
        if (!core) core = std::make_unique<ProxyVpnCore>();
        const std::size_t before = count(point);
        auto connecting = core->connect(profileOf(proxy7()), QStringLiteral("socks-7"));
        auto disconnecting = core->disconnect();
        auto switching = core->selectOutbound(QStringLiteral("http-7"), true);
        auto closing = core->closeAllConnections();
        // Waits until the fake has received that request, so destruction lands while connect waits
        // for it.
        ASSERT_TRUE(test::waitUntil([&] { return count(point) > before; }, 10000));
        // The stop count before destruction must not change afterwards: the engine is left as it
        // was.
        const std::size_t stops = count("StopService");
        core.reset();

        const ConnectResult result = test::await(std::move(connecting));
        EXPECT_EQ(codeOf(result), QStringLiteral("connect_failed"));
        EXPECT_FALSE(test::await(std::move(disconnecting)));
        EXPECT_FALSE(test::await(std::move(switching)));
        test::await(std::move(closing));  // runs beside the chain: may have finished in time
        EXPECT_EQ(count("StopService"), stops);
    }
}

}  // namespace
