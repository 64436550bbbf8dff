// The figures against a set byte rate of the services. These measure time, so
// they run while no other test does.
#include "tests/data/remote/checker/speed_test_support.h"

namespace {

using checkertest::bought;
using checkertest::kLogin;
using checkertest::measure;
using checkertest::SpeedTestTest;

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
    const CheckResultSpeedModel result = measure(bought(TypeProxyEnum::http, proxy->port(), 0, kLogin));
    const double expected = kRate * 8 / 1e6;
    EXPECT_GT(result.ping, 0);
    EXPECT_NEAR(result.download, expected, expected * 0.15);
    EXPECT_NEAR(result.upload, expected, expected * 0.15);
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
    const CheckResultSpeedModel result =
        measure(bought(TypeProxyEnum::none, 0, proxy->port(), kLogin), TypeProxyEnum::socks);
    const double expected = kRate * 8 / 1048576.0;
    EXPECT_GT(result.ping, 0);
    EXPECT_NEAR(result.download, expected, expected * 0.15);
    EXPECT_NEAR(result.upload, expected, expected * 0.15);
    EXPECT_EQ(proxyCheckEntries(), 0);
}

}  // namespace
