// The figures against a set byte rate of the services. They measure time, so
// they run while no other test does. A busy machine only ever lowers a figure
// (the services never send or take more than their pace allows, and waiting
// adds time), so a measurement is taken up to three times and the best one
// must land within 15 % of the rate; none may lie above it by more.
#include "tests/data/remote/checker/speed_test_support.h"

namespace {

using checkertest::bought;
using checkertest::kLogin;
using checkertest::measure;
using checkertest::SpeedTestTest;

constexpr int kAttempts = 3;
constexpr double kTolerance = 0.15;

void expectPacedFigures(const std::function<CheckResultSpeedModel()> &measureOnce, double expected) {
    double bestDownload = 0;
    double bestUpload = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const CheckResultSpeedModel result = measureOnce();
        EXPECT_GE(result.ping, 0);  // a loopback ping may take under a millisecond; -1 is none
        EXPECT_LE(result.download, expected * (1 + kTolerance));
        EXPECT_LE(result.upload, expected * (1 + kTolerance));
        bestDownload = std::max(bestDownload, result.download);
        bestUpload = std::max(bestUpload, result.upload);
        if (bestDownload >= expected * (1 - kTolerance) && bestUpload >= expected * (1 - kTolerance)) break;
    }
    EXPECT_NEAR(bestDownload, expected, expected * kTolerance);
    EXPECT_NEAR(bestUpload, expected, expected * kTolerance);
}

// Through tinyproxy over HTTPS, windows halved, the services paced slowly
// enough that the 5 MB download outlasts its window. Several megabytes of an
// upload wait in the sockets' buffers when its window closes; the answer comes
// once the service has read them all, which the figure includes.
TEST_F(SpeedTestTest, HttpPathMeasuresThePacedRateInMegabitsOfAMillionBits) {
    test::ScopedTimeScale windows(0.5);
    constexpr qint64 kRate = 3'000'000;  // bytes per second
    const auto services =
        servicesProgram(fake::FakeBackendProcess::Transport::tls, {QStringLiteral("--rate"), QString::number(kRate)});
    ASSERT_TRUE(services);
    useSpeedTestHost(services->hostPort());
    const test::ScopedEnv page("TAVRINOR_WELL_KNOWN_PAGE_URL", QStringLiteral("https://%1/").arg(services->hostPort()));
    const auto proxy = tinyproxy({.basicAuth = kLogin});
    ASSERT_TRUE(proxy);
    expectPacedFigures([&] { return measure(bought(TypeProxyEnum::http, proxy->port(), 0, kLogin)); }, kRate * 8 / 1e6);
    EXPECT_EQ(proxyCheckEntries(), 0);
    expectNoLoginInLog();
}

// Through microsocks over plain HTTP, whole transfers of about 5 MB.
TEST_F(SpeedTestTest, Socks5PathMeasuresThePacedRateInMegabitsOfTwoToTheTwentiethBits) {
    constexpr qint64 kRate = 10'000'000;
    const auto services =
        servicesProgram(fake::FakeBackendProcess::Transport::plain, {QStringLiteral("--rate"), QString::number(kRate)});
    ASSERT_TRUE(services);
    useSpeedTestHost(services->hostPort());
    const test::ScopedEnv connectivity("TAVRINOR_CONNECTIVITY_CHECK_URL",
                                       QStringLiteral("http://%1/generate_204").arg(services->hostPort()));
    const auto proxy = microsocks(kLogin);
    ASSERT_TRUE(proxy);
    expectPacedFigures(
        [&] { return measure(bought(TypeProxyEnum::none, 0, proxy->port(), kLogin), TypeProxyEnum::socks); },
        kRate * 8 / 1048576.0);
    EXPECT_EQ(proxyCheckEntries(), 0);
}

}  // namespace
