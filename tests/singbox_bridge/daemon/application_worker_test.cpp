#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "fixtures/fake_daemon/fake_daemon.h"
#include "singbox_bridge/daemon/application_worker.h"
#include "singbox_bridge/daemon/grpc/grpc_error.h"
#include "singbox_bridge/daemon/service/process_error.h"
#include "singbox_bridge/daemon/state_error.h"
#include "singbox_bridge/daemon/timeout_error.h"
#include "singbox_bridge/daemon/grpc_test_helpers.h"
#include "tests/support/timer_bounds.h"

using nlohmann::json;

namespace {

// A minimal valid profile: the selector "proxy" holds only the socks outbound "a", private
// addresses go direct and the rest goes to "proxy"; the invalid-profile test adds an unknown
// member to the selector.
const QString kValidProfile = QStringLiteral(
    R"({"outbounds":[{"type":"selector","tag":"proxy","outbounds":["a"]},)"
    R"({"type":"socks","tag":"a","server":"127.0.0.1","server_port":1080},{"type":"direct","tag":"direct"}],)"
    R"("route":{"rules":[{"ip_is_private":true,"outbound":"direct"}],"final":"proxy"}})");

class ApplicationWorkerTest : public ::testing::Test {
protected:
    // Runs a check and yields the failure's text, or none on success.
    template <typename Error>
    std::optional<QString> failureOf(const QString &profile,
                                     ApplicationWorker::Bounds bounds = ApplicationWorker::Bounds()) {
        // A separate worker, since bounds are given to the constructor; exceptions of any type
        // other than Error pass out of this helper and fail the test.
        ApplicationWorker bounded(test::FakeDaemon::executablePath(), bounds);
        try {
            test::await(bounded.checkConfig(profile));
        } catch (const Error &error) {
            return error.message();
        }
        return std::nullopt;
    }

    // Pids of the fake's start entries whose mode is worker.
    std::vector<qint64> workerPids() const {
        std::vector<qint64> pids;
        for (const json &entry : fake.entries("start"))
            if (entry.value("mode", std::string()) == "worker") pids.push_back(entry["pid"].get<qint64>());
        return pids;
    }

    // Every worker started so far is gone (killed and reaped, or a zombie about to be).
    void expectNoWorkerLeft() {
        const auto pids = workerPids();
        // Asserting at least one start keeps a test in which no worker ever started from passing
        // this check without checking anything.
        ASSERT_FALSE(pids.empty());
        for (const qint64 pid : pids)
            EXPECT_TRUE(test::waitUntil([pid] { return !test::FakeDaemon::isProcessAlive(pid); }, 3000)) << pid;
    }

    test::FakeDaemon fake;
    ApplicationWorker worker{test::FakeDaemon::executablePath()};
};

TEST_F(ApplicationWorkerTest, ValidProfileIsAcceptedOnTheReportedPort) {
    test::await(worker.checkConfig(kValidProfile));
    const auto starts = fake.entries("start");
    ASSERT_EQ(starts.size(), 1u);
    // The mode word is logged apart from the arguments; port 0 leaves the choice of port to the
    // system, so the worker must report the one it got.
    EXPECT_EQ(starts[0]["arguments"], json::array({"--listen", "127.0.0.1:0"}));
    const auto calls = fake.entries("call", "CheckConfig");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["pid"], starts[0]["pid"]);
    EXPECT_EQ(calls[0]["request"]["content"].get<std::string>(), kValidProfile.toStdString());
    expectNoWorkerLeft();
}

TEST_F(ApplicationWorkerTest, InvalidProfileFailsWithTheWorkersMessage) {
    QString profile = kValidProfile;
    profile.replace(QStringLiteral(R"("outbounds":["a"])"), QStringLiteral(R"("outbounds":["a","missing"])"));
    try {
        test::await(worker.checkConfig(profile));
        FAIL() << "expected a gRPC error";
    } catch (const GrpcError &error) {
        EXPECT_EQ(error.code(), grpc::StatusCode::INVALID_ARGUMENT);
        EXPECT_EQ(error.message(), QStringLiteral(R"(outbound "proxy": member "missing" not found)"));
    }
    EXPECT_TRUE(failureOf<GrpcError>(QStringLiteral("{not json")).value().startsWith(QStringLiteral("decode config:")));
    expectNoWorkerLeft();
}

struct ReadyCase {
    const char *name;
    json worker;
    const char *expected;  // the exact state error text
};

class ApplicationWorkerReadyTest : public ApplicationWorkerTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(ApplicationWorkerReadyTest, BadReadyLineIsAStateError) {
    // Each case sets what the worker prints and whether it exits; without "then": "exit" it keeps
    // running, which is why the wait for error output is cut short.
    fake.configure("worker", GetParam().worker);
    // A shorter wait for the error output of a worker that keeps running.
    ApplicationWorker::Bounds bounds;
    bounds.errorOutput = std::chrono::milliseconds(200);
    EXPECT_EQ(failureOf<StateError>(kValidProfile, bounds), QString::fromUtf8(GetParam().expected));
    // A bad ready line ends the check before any gRPC call.
    EXPECT_TRUE(fake.entries("call", "CheckConfig").empty());
    expectNoWorkerLeft();
}

// A port is taken only from a line of exactly READY and a number in port range; when the worker
// wrote error output, that text follows the fixed message after a colon.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationWorkerReadyTest,
    ::testing::Values(
        ReadyCase{"NoBlankThenExit", {{"stdout", {"READY"}}, {"then", "exit"}}, "worker did not report a ready port"},
        ReadyCase{"NotANumber", {{"stdout", {"READY abc"}}}, "worker did not report a ready port"},
        ReadyCase{
            "NotANumberWithErrorOutput",
            {{"stdout", {"READY abc"}}, {"stderr", "listen: address in use\n"}, {"then", "exit"}, {"exitCode", 1}},
            "worker did not report a ready port: listen: address in use"},
        ReadyCase{
            "PortOutOfRange", {{"stdout", {"READY 70000"}}, {"then", "exit"}}, "worker did not report a ready port"},
        ReadyCase{"TrailingBlank", {{"stdout", {"READY {port} "}}}, "worker did not report a ready port"},
        ReadyCase{
            "ExitWithErrorOutputOnly",
            {{"stdout", json::array()}, {"stderr", "FATAL: cannot open the engine"}, {"then", "exit"}, {"exitCode", 2}},
            "worker did not report a ready port: FATAL: cannot open the engine"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ApplicationWorkerTest, CrLfAndEarlierLinesAreFine) {
    // Lines before READY are skipped and a CR before the line feed is dropped.
    fake.configure("worker", {{"stdout", {"starting worker", "READY {port}"}}, {"lineEnd", "\r\n"}});
    test::await(worker.checkConfig(kValidProfile));
    EXPECT_EQ(fake.entries("call", "CheckConfig").size(), 1u);
    expectNoWorkerLeft();
}

TEST_F(ApplicationWorkerTest, NoReadyLineTimesOut) {
    test::ScopedTimeScale scale(0.1);  // the 10 s bound becomes 1 s
    fake.configure("worker", {{"stdout", {"still loading"}}});
    QElapsedTimer timer;
    timer.start();
    try {
        test::await(worker.checkConfig(kValidProfile));
        FAIL() << "expected a time-out";
    } catch (const TimeoutError &error) {
        // The error reports the scaled bound, not the 10 s written in the code.
        EXPECT_EQ(error.duration().count(), TimeScale::ms(10000));
    }
    EXPECT_GE(timer.elapsed(), test::earliestEnd(TimeScale::ms(10000)));
    expectNoWorkerLeft();
}

TEST_F(ApplicationWorkerTest, SlowCheckPassesItsDeadlineAndEndsTheWorker) {
    // The fake delays its CheckConfig answer by 5000 ms, far beyond the 300 ms deadline below, so
    // the call fails with DEADLINE_EXCEEDED and the worker must still be ended.
    fake.configure("delayMs", {{"CheckConfig", 5000}});
    ApplicationWorker::Bounds bounds;
    bounds.checkDeadline = std::chrono::milliseconds(300);
    ApplicationWorker bounded(test::FakeDaemon::executablePath(), bounds);
    try {
        test::await(bounded.checkConfig(kValidProfile));
        FAIL() << "expected a gRPC error";
    } catch (const GrpcError &error) {
        EXPECT_EQ(error.code(), grpc::StatusCode::DEADLINE_EXCEEDED);
    }
    expectNoWorkerLeft();
}

TEST_F(ApplicationWorkerTest, MissingExecutableIsAProcessError) {
    ApplicationWorker missing(fake.homePath() + QStringLiteral("/no-such-daemon"));
    try {
        test::await(missing.checkConfig(kValidProfile));
        FAIL() << "expected a process error";
    } catch (const ProcessError &error) {
        EXPECT_EQ(error.executable(), fake.homePath() + QStringLiteral("/no-such-daemon"));
        // Unlike the start log, the process error gives the whole argument list, with the mode
        // word first.
        EXPECT_EQ(error.arguments(), (QStringList{"worker", "--listen", "127.0.0.1:0"}));
    }
}

TEST_F(ApplicationWorkerTest, ChecksRunSideBySide) {
    auto first = worker.checkConfig(kValidProfile);
    // [] is not a valid profile, so the second check fails while the first passes; both are
    // started before either is awaited, and two worker pids show each check starts its own worker.
    auto second = worker.checkConfig(QStringLiteral("[]"));
    test::await(std::move(first));
    EXPECT_TRUE(test::grpcFailure(std::move(second)).has_value());
    EXPECT_EQ(workerPids().size(), 2u);
    expectNoWorkerLeft();
}

}  // namespace
