/*
 * Runs the daemon's gRPC clients against a fake daemon process over a loopback channel. Each test
 * configures the fake by named keys ("fail", "delayMs", "statusSequence", "dieAfterMessages", ...)
 * and often reads back the fake's record of calls, cancellations and deaths. The tests check unary
 * errors, deadlines, server streams, status mapping through ServiceStatusQuery, and channel
 * shutdown, including when the fake is killed or restarted mid-test. SetUp starts the fake before
 * creating the channel because the channel needs the port the fake listens on.
 */
#include <QElapsedTimer>
#include <QFileInfo>
#include <QDateTime>
#include <gtest/gtest.h>

#include "fixtures/fake_daemon/fake_daemon.h"
#include "singbox_bridge/daemon/control_service_client.h"
#include "singbox_bridge/daemon/grpc/daemon_channel.h"
#include "singbox_bridge/daemon/daemon_deadlines.h"
#include "singbox_bridge/daemon/managed_service_client.h"
#include "singbox_bridge/daemon/service_status_query.h"
#include "singbox_bridge/daemon/daemon_message_mapper.h"
#include "singbox_bridge/daemon/started_service_client.h"
#include "singbox_bridge/daemon/grpc_test_helpers.h"

using nlohmann::json;

namespace {

// Members are destroyed in reverse order, so the channel goes before the fake daemon it talks to.
class DaemonProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        port = fake.start();
        channel = DaemonChannel::create(QStringLiteral("127.0.0.1"), port);
    }

    test::FakeDaemon fake;
    quint16 port = 0;
    std::shared_ptr<DaemonChannel> channel;
};

TEST_F(DaemonProtocolTest, UnaryErrorKeepsStatusCodeAndMessage) {
    // The fake answers StartService with status code 9 (FAILED_PRECONDITION). The client's
    // GrpcError keeps the code and the message text, and toString combines the number, the name
    // and the message.
    fake.configure("fail", {{"StartService", {{"code", 9}, {"message", "engine is busy: try later"}}}});
    ControlServiceClient control(channel);
    singbox_desktop::StartServiceRequest request;
    request.set_configcontent("{}");
    const auto error = test::grpcFailure(control.startService(request));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), grpc::StatusCode::FAILED_PRECONDITION);
    EXPECT_EQ(error->message(), QStringLiteral("engine is busy: try later"));
    EXPECT_EQ(
        error->toString(),
        QStringLiteral("gRPC error (code: 9, codeName: FAILED_PRECONDITION, message: engine is busy: try later)"));
}

TEST_F(DaemonProtocolTest, GetDaemonInfoPassesItsDeadlineAgainstASlowDaemon) {
    // With time scaled to 0.1, the fake delays its reply by a scaled 4000 ms while the deadline is
    // shorter. The call must therefore end at the deadline: no earlier than the scaled 3000 ms,
    // and before the reply could arrive.
    test::ScopedTimeScale scale(0.1);
    fake.configure("delayMs", {{"GetDaemonInfo", TimeScale::ms(4000)}});
    ControlServiceClient control(channel);
    QElapsedTimer timer;
    timer.start();
    const auto error =
        test::grpcFailure(control.getDaemonInfo({}, CallOptions::withTimeout(DaemonDeadlines::getDaemonInfo())));
    const qint64 elapsed = timer.elapsed();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), grpc::StatusCode::DEADLINE_EXCEEDED);
    // The 20 ms slack allows for timer granularity between the deadline firing and the measured
    // elapsed time.
    EXPECT_GE(elapsed, TimeScale::ms(3000) - 20);
    EXPECT_LT(elapsed, TimeScale::ms(4000));
}

TEST_F(DaemonProtocolTest, GetDaemonInfoDescribesTheRunningExecutable) {
    ControlServiceClient control(channel);
    const auto info =
        test::await(control.getDaemonInfo({}, CallOptions::withTimeout(DaemonDeadlines::getDaemonInfo())));
    // The fake reports the size and modification time of its own executable; the time is compared
    // in whole seconds since the epoch.
    const QFileInfo file(test::FakeDaemon::executablePath());
    EXPECT_EQ(info.executablesize(), file.size());
    EXPECT_EQ(info.executablemodtimeunix(), file.lastModified().toSecsSinceEpoch());
}

TEST_F(DaemonProtocolTest, FirstMessageOfTheStatusStreamCancelsTheCall) {
    StartedServiceClient started(channel);
    auto stream = started.subscribeServiceStatus({}, CallOptions::withTimeout(DaemonDeadlines::serviceStatusQuery()));
    // first() completes on the first message and must then cancel the call. The fake logs exactly
    // one call and, within 3000 ms, its cancellation.
    const auto status = test::await(stream.first());
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->status(), daemon_pb::ServiceStatus::IDLE);
    EXPECT_TRUE(fake.waitForEntry("cancelled", "SubscribeServiceStatus", 3000));
    EXPECT_EQ(fake.entries("call", "SubscribeServiceStatus").size(), 1u);
}

TEST_F(DaemonProtocolTest, StatusQueryMapsTheFirstStatusAndNeverFails) {
    test::ScopedTimeScale scale(0.1);  // the case without any message waits for the 3 s deadline
    StartedServiceClient started(channel);
    // Connected first: the (scaled) 300 ms deadline is for the query alone,
    // also in a slow sanitizer build.
    test::await(ControlServiceClient(channel).getDaemonInfo());
    // Each sequence is what the fake streams, and only its first message decides. STARTED followed
    // by STOPPING gives started. FATAL and an absent status (IDLE) both give stopped. An empty
    // sequence waits out the deadline and still gives stopped.
    const std::pair<json, ServiceState> cases[] = {
        {json::array({{{"status", "STARTED"}}, {{"status", "STOPPING"}}}), ServiceState::started},
        {json::array({{{"status", "STARTING"}}}), ServiceState::starting},
        {json::array({{{"status", "FATAL"}, {"errorMessage", "tun: permission denied"}}}), ServiceState::stopped},
        {json::array({json::object()}), ServiceState::stopped},  // status absent: IDLE
        {json::array(), ServiceState::stopped},                  // no message at all
    };
    for (const auto &[sequence, expected] : cases) {
        fake.configure("statusSequence", sequence);
        EXPECT_EQ(test::await(ServiceStatusQuery::query(&started)), expected) << sequence.dump();
    }
    // A null client and a killed daemon both end in stopped instead of failing the query.
    EXPECT_EQ(test::await(ServiceStatusQuery::query(nullptr)), ServiceState::stopped);
    fake.kill();
    EXPECT_EQ(test::await(ServiceStatusQuery::query(&started)), ServiceState::stopped);
}

TEST_F(DaemonProtocolTest, StatusQueryOfASilentDaemonEndsAtItsDeadline) {
    test::ScopedTimeScale scale(0.1);
    // The fake holds back the first status message, so the query can only end through its own
    // deadline.
    fake.configure("delayMs", {{"SubscribeServiceStatus", 4000}});
    StartedServiceClient started(channel);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(test::await(ServiceStatusQuery::query(&started)), ServiceState::stopped);
    // Ending under 2000 ms shows the query stops at its scaled deadline rather than waiting for
    // the fake's configured 4000 ms delay.
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST_F(DaemonProtocolTest, StreamsFollowTheEngine) {
    fake.configure("trafficIntervalMs", 20);
    ControlServiceClient control(channel);
    StartedServiceClient started(channel);
    auto statuses = started.subscribeServiceStatus();
    // The status stream opens with the current state, which is IDLE before anything has been
    // started.
    EXPECT_EQ(test::await(statuses.next())->status(), daemon_pb::ServiceStatus::IDLE);

    singbox_desktop::StartServiceRequest request;
    // The config has a selector "proxy" over a socks outbound "a" and an http outbound "b". The
    // fake reports it as one group with "a" selected.
    request.set_configcontent(R"({"outbounds":[{"type":"selector","tag":"proxy","outbounds":["a","b"]},)"
                              R"({"type":"socks","tag":"a"},{"type":"http","tag":"b"}]})");
    test::await(control.startService(request));
    EXPECT_EQ(test::await(statuses.next())->status(), daemon_pb::ServiceStatus::STARTING);
    EXPECT_EQ(test::await(statuses.next())->status(), daemon_pb::ServiceStatus::STARTED);

    auto groups = started.subscribeGroups();
    auto first = test::await(groups.next());
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->group_size(), 1);
    EXPECT_EQ(first->group(0).selected(), "a");
    // items(1) is "b", which has not been URL-tested yet, so its test time reads 0.
    EXPECT_EQ(first->group(0).items(1).urltesttime(), 0);

    daemon_pb::SelectOutboundRequest select;
    select.set_grouptag("proxy");
    select.set_outboundtag("b");
    test::await(started.selectOutbound(select));
    // Selecting "b" pushes a new groups message on the already open stream.
    EXPECT_EQ(test::await(groups.next())->group(0).selected(), "b");

    daemon_pb::URLTestRequest urlTest;
    urlTest.set_outboundtag("proxy");
    // URL-testing the group fills in the test time and delay of its first item, "a", in the next
    // groups message.
    test::await(started.uRLTest(urlTest));
    const auto tested = test::await(groups.next());
    EXPECT_GT(tested->group(0).items(0).urltesttime(), 0);
    EXPECT_GT(tested->group(0).items(0).urltestdelay(), 0);

    auto traffic = started.subscribeStatus();
    const auto stats = test::await(traffic.next());
    EXPECT_EQ(stats->uplink(), 1024);
    EXPECT_EQ(stats->downlink(), 8192);

    // The same request with an unknown outbound tag fails with NOT_FOUND.
    select.set_outboundtag("missing");
    const auto error = test::grpcFailure(started.selectOutbound(select));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), grpc::StatusCode::NOT_FOUND);

    ManagedServiceClient managed(channel);
    // Stopping through the managed client moves the still-open status stream through STOPPING back
    // to IDLE.
    test::await(managed.stopService());
    EXPECT_EQ(test::await(statuses.next())->status(), daemon_pb::ServiceStatus::STOPPING);
    EXPECT_EQ(test::await(statuses.next())->status(), daemon_pb::ServiceStatus::IDLE);
}

TEST_F(DaemonProtocolTest, StreamFailsWhenTheDaemonDies) {
    fake.configure("statusSequence", json::array({{{"status", "STARTED"}}}));
    StartedServiceClient started(channel);
    auto statuses = started.subscribeServiceStatus();
    EXPECT_EQ(test::await(statuses.next())->status(), daemon_pb::ServiceStatus::STARTED);
    // Killing the fake fails the open stream with UNAVAILABLE instead of ending it normally.
    fake.kill();
    const auto error = test::grpcFailure(statuses.next());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), grpc::StatusCode::UNAVAILABLE);
}

TEST_F(DaemonProtocolTest, DaemonThatDiesMidStreamFailsTheStream) {
    fake.configure("trafficIntervalMs", 10);
    // The fake dies after its second traffic message. The third next() then fails with
    // UNAVAILABLE, and the fake records exactly one death.
    fake.configure("dieAfterMessages", {{"SubscribeStatus", 2}});
    StartedServiceClient started(channel);
    auto traffic = started.subscribeStatus();
    EXPECT_TRUE(test::await(traffic.next()).has_value());
    EXPECT_TRUE(test::await(traffic.next()).has_value());
    const auto error = test::grpcFailure(traffic.next());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), grpc::StatusCode::UNAVAILABLE);
    EXPECT_EQ(fake.entries("die", "SubscribeStatus").size(), 1u);
}

TEST_F(DaemonProtocolTest, LogStreamStartsWithAResetAndEndsWhenScripted) {
    fake.configure(
        "logSequence",
        json::array({{{"reset", true},
                      {"messages", json::array({{{"level", "WARN"}, {"message", "one"}}, {{"message", "two"}}})}}}));
    // endAfterMessages closes the log stream normally after one message, so the following next()
    // yields an empty optional, not an error.
    fake.configure("endAfterMessages", {{"SubscribeLog", 1}});
    StartedServiceClient started(channel);
    auto log = started.subscribeLog();
    const auto first = test::await(log.next());
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->reset());
    EXPECT_EQ(DaemonMessageMapper::toLogEntries(*first),
              (QList<LogEntry>{{LogLevel::warn, QStringLiteral("one")}, {LogLevel::panic, QStringLiteral("two")}}));
    EXPECT_FALSE(test::await(log.next()).has_value());  // ended normally
}

// After the kill both calls fail. After the restart, retries with 500 ms timeouts and 50 ms pauses
// must reach the daemon within 1200 ms, well inside the 3000 ms loop limit.
TEST_F(DaemonProtocolTest, RestartedDaemonIsReachedAgainWithinASecond) {
    ControlServiceClient control(channel);
    test::await(control.getDaemonInfo());
    fake.kill();
    EXPECT_TRUE(test::grpcFailure(control.getDaemonInfo()).has_value());
    EXPECT_TRUE(test::grpcFailure(control.getDaemonInfo()).has_value());

    fake.restart();
    QElapsedTimer timer;
    timer.start();
    bool reached = false;
    while (!reached && timer.elapsed() < 3000) {
        reached =
            !test::grpcFailure(control.getDaemonInfo({}, CallOptions::withTimeout(std::chrono::milliseconds(500))))
                 .has_value();
        // A predicate that is never true makes waitUntil wait out its full 50 ms before the next
        // attempt.
        if (!reached) test::waitUntil([] { return false; }, 50);
    }
    EXPECT_TRUE(reached);
    EXPECT_LT(timer.elapsed(), 1200);
}

TEST_F(DaemonProtocolTest, ShutDownChannelFailsCallsAtOnce) {
    ControlServiceClient control(channel);
    StartedServiceClient started(channel);
    // After shutdown, both a unary call and a stream fail at once with UNAVAILABLE.
    channel->shutdown();
    const auto unary = test::grpcFailure(control.getDaemonInfo());
    ASSERT_TRUE(unary.has_value());
    EXPECT_EQ(unary->code(), grpc::StatusCode::UNAVAILABLE);
    auto stream = started.subscribeLog();
    const auto streamed = test::grpcFailure(stream.next());
    ASSERT_TRUE(streamed.has_value());
    EXPECT_EQ(streamed->code(), grpc::StatusCode::UNAVAILABLE);
}

}  // namespace
