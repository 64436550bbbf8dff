/*
 * Runs SpeedTest against loopback proxies and fake speed-test services. The cases cover protocols
 * it skips, proxies it cannot reach, steps and whole tests cut at their time limits, and what
 * failures write to the log. Each test checks the returned CheckResultSpeedModel together with the
 * request count and the "[Proxy check]" log lines, so a skip or a failure is shown to send nothing
 * and to log the expected number of lines. The stalled cases make a service hold a download open,
 * then compare the elapsed time with stepLimit or testLimit scaled by TimeScale.
 */
#include "tests/data/remote/checker/speed_test_support.h"
#include "tests/support/timer_bounds.h"

namespace {

using checkertest::bought;
using checkertest::kLogin;
using checkertest::kWrongLogin;
using checkertest::measure;
using checkertest::SpeedTestTest;

// A ping of -1 with both rates at 0.0 is the result for a proxy that got no measurement at all.
void expectNothingMeasured(const CheckResultSpeedModel &result) {
    EXPECT_EQ(result.ping, -1);
    EXPECT_EQ(result.download, 0.0);
    EXPECT_EQ(result.upload, 0.0);
}

TEST_F(SpeedTestTest, VlessAndShadowsocksAreNotMeasuredAndSendNothing) {
    for (TypeProxyEnum protocol : {TypeProxyEnum::vless, TypeProxyEnum::shadowsocks}) {
        const ProxyModel proxy = bought(protocol, 1, 1);
        // The http fallback is passed in, yet requests and proxy-check lines both stay at 0
        // afterwards. This shows the proxy's own vless or shadowsocks protocol decided the outcome
        // and http was never tried.
        const CheckResultSpeedModel result = measure(proxy, TypeProxyEnum::http);
        EXPECT_EQ(result.proxy, proxy);
        expectNothingMeasured(result);
    }
    // A proxy without a protocol of its own takes the fallback.
    expectNothingMeasured(measure(bought(TypeProxyEnum::none, 1, 1), TypeProxyEnum::vless));
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(proxyCheckEntries(), 0);
}

TEST_F(SpeedTestTest, NoProtocolAndNoFallbackMeasuresNothingWithoutALogEntry) {
    const QList<CheckResultSpeedModel> results =
        test::await(SpeedTest::checkSpeedList({bought(TypeProxyEnum::none, 1, 1)}, TypeProxyEnum::none));
    ASSERT_EQ(results.size(), 1);
    expectNothingMeasured(results[0]);
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(appLogger().history().size(), 0);
}

TEST_F(SpeedTestTest, ASocks5ProxyGivenByHostNameFailsItsPingWithOneEntry) {
    // Only the SOCKS5 port is set. The .invalid host can never resolve, so the ping fails before
    // any service request, and the one log line names the host and port.
    ProxyModel proxy = bought(TypeProxyEnum::socks, 0, 1080);
    proxy.ip = QStringLiteral("proxy.invalid");
    const QList<CheckResultSpeedModel> results = test::await(SpeedTest::checkSpeedList({proxy}, TypeProxyEnum::http));
    ASSERT_EQ(results.size(), 1);
    expectNothingMeasured(results[0]);
    EXPECT_EQ(proxyCheckEntries(), 1);
    EXPECT_EQ(logLinesWith(QStringLiteral("proxy.invalid:1080")), 1);
    EXPECT_EQ(requests(), 0);
}

TEST_F(SpeedTestTest, AStalledStepOnTheHttpPathEndsAtItsLimitKeepingThePing) {
    test::ScopedTimeScale fast(0.05);
    secureServices->setOptions({.stalledDownloads = 1});
    const auto proxy = tinyproxy();
    ASSERT_TRUE(proxy);
    const checkertest::Stopwatch watch;
    const CheckResultSpeedModel result = measure(bought(TypeProxyEnum::http, proxy->port(), 0));
    // The elapsed time has to be at least one scaled stepLimit, less timer slack, and under two
    // stepLimits plus a second. So the stalled download was cut at its step limit and did not run
    // on.
    EXPECT_LT(watch.ms(), TimeScale::ms(SpeedTest::stepLimit.count() * 2) + 1000);
    EXPECT_GE(watch.ms(), test::earliestEnd(TimeScale::ms(SpeedTest::stepLimit.count())));
    EXPECT_GE(result.ping, 0);  // a loopback ping may take under a millisecond; -1 is none
    EXPECT_EQ(result.download, 0.0);
    EXPECT_EQ(result.upload, 0.0);
    EXPECT_EQ(logLinesWith(QStringLiteral("the download failed")), 1);
    // No POST to /__up means that, once the download failed, no upload step ran.
    EXPECT_EQ(secure.requestCount("POST", "/__up"), 0);
}

TEST_F(SpeedTestTest, ATestStillRunningAtItsLimitIsCutAndTheNextProxyRuns) {
    // The healthy proxy's steps get a second each: less is too tight for a
    // loaded machine.
    test::ScopedTimeScale fast(0.1);
    useSpeedTestHost(plain.hostPort());
    plainServices->setOptions({.stalledDownloads = 1});
    // Both SOCKS5 proxies use the plain service, which is set to stall one download. The first
    // proxy hangs and the second, run after it, completes.
    const auto stalled = microsocks();
    const auto healthy = microsocks();
    ASSERT_TRUE(stalled && healthy);
    const checkertest::Stopwatch watch;
    const QList<CheckResultSpeedModel> results = test::await(SpeedTest::checkSpeedList(
        {bought(TypeProxyEnum::socks, 0, stalled->port()), bought(TypeProxyEnum::socks, 0, healthy->port())},
        TypeProxyEnum::none));
    EXPECT_GE(watch.ms(), test::earliestEnd(TimeScale::ms(SpeedTest::testLimit.count())));
    // A proxy cut at testLimit is left out of the list instead of returned with empty values, so
    // only the healthy proxy's result remains.
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].proxy.portSocks5, healthy->port());
    EXPECT_GE(results[0].ping, 0);  // a loopback ping may take under a millisecond
    EXPECT_GT(results[0].download, 0.0);
    EXPECT_GT(results[0].upload, 0.0);
    EXPECT_EQ(proxyCheckEntries(), 1);
    EXPECT_EQ(logLinesWith(QStringLiteral("127.0.0.1:%1 stopped").arg(stalled->port())), 1);
    // Its connections were closed: the stalled download saw its client go.
    EXPECT_TRUE(test::waitUntil([&] { return plainServices->closedStalledDownloads() == 1; }));
}

TEST_F(SpeedTestTest, FailuresAreLoggedWithHostAndPortButNeverTheLogin) {
    const auto http = tinyproxy({.basicAuth = kLogin});
    const auto socks = microsocks(kLogin);
    ASSERT_TRUE(http && socks);
    const QList<CheckResultSpeedModel> results =
        test::await(SpeedTest::checkSpeedList({bought(TypeProxyEnum::http, http->port(), 0, kWrongLogin),
                                               bought(TypeProxyEnum::socks, 0, socks->port(), kWrongLogin)},
                                              TypeProxyEnum::none));
    ASSERT_EQ(results.size(), 2);
    expectNothingMeasured(results[0]);
    expectNothingMeasured(results[1]);
    EXPECT_EQ(logLinesWith(QStringLiteral("127.0.0.1:%1").arg(http->port())), 1);
    EXPECT_EQ(logLinesWith(QStringLiteral("127.0.0.1:%1").arg(socks->port())), 1);
    expectNoLoginInLog();
}

}  // namespace
