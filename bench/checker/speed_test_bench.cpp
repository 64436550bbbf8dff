// The speed test's transfers through real proxies on loopback, unpaced: the
// HTTPS download and upload of the HTTP path through tinyproxy, and the whole
// plain HTTP transfers of the SOCKS5 path through microsocks.
//
// Figures per benchmark: "Mbit_s" as the speed test reports it (a megabit is
// 10^6 bits on the HTTP path, 2^20 bits on the SOCKS5 path) and
// "cpu_ms_per_MB", this process's CPU time per 10^6 bytes moved (the services
// run in the fake_backend program and the proxies in their own processes, so
// this is the client's cost alone). The result bar of the application shows
// up to 120 Mbit/s.
//
// Baseline: a bare socket reading the same kind of body straight from the
// program (no proxy, no TLS, no HTTP parsing of ours), in the same run;
// "x_baseline" is a figure's rate over the baseline's.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <ctime>
#include <memory>

#include "data/remote/checker/proxied_http_client.h"
#include "data/remote/checker/speed_test.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend_process.h"
#include "tests/fixtures/proxy_peers/proxy_peer.h"

namespace {

using Transport = fake::FakeBackendProcess::Transport;

constexpr qint64 kBaselineBytes = 200'000'000;

struct Peers {
    fake::FakeBackendProcess secure;
    fake::FakeBackendProcess plain;
    std::unique_ptr<fake::ProxyPeer> tinyproxy;
    std::unique_ptr<fake::ProxyPeer> microsocks;
    QString error;
};

Peers &peers() {
    static Peers *started = [] {
        auto *p = new Peers;
        const auto services = nlohmann::ordered_json::array();
        const QStringList arguments{QStringLiteral("--public-services")};
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!p->secure.start(services, arguments, environment, Transport::tls) ||
            !p->plain.start(services, arguments, environment, Transport::plain)) {
            p->error = QStringLiteral("the fake_backend program did not start");
            return p;
        }
        p->secure.trustProcessWide();
        p->tinyproxy = fake::ProxyPeer::tinyproxy({}, &p->error);
        if (p->tinyproxy) p->microsocks = fake::ProxyPeer::microsocks(std::nullopt, &p->error);
        return p;
    }();
    return *started;
}

bool ready(benchmark::State &state) {
    const Peers &p = peers();
    if (p.tinyproxy && p.microsocks) return true;
    state.SkipWithError(p.error.toStdString().c_str());
    return false;
}

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double g_baselineMbps = 0;

// Runs `measure` once per iteration; `measure` yields the rate in Mbit/s and
// the bytes it moved.
template <typename Measure>
void report(benchmark::State &state, double bitsPerMegabit, Measure measure) {
    double rate = 0;
    double bytes = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuStart = cpuSeconds();
        const auto [mbps, moved] = measure();
        cpu += cpuSeconds() - cpuStart;
        rate += mbps;
        bytes += moved;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["Mbit_s"] = rate / runs;
    state.counters["cpu_ms_per_MB"] = bytes > 0 ? cpu * 1000 / (bytes / 1e6) : 0;
    if (g_baselineMbps > 0) state.counters["x_baseline"] = (rate / runs) * (bitsPerMegabit / 1e6) / g_baselineMbps;
}

void BM_Baseline_DirectPlainDownload(benchmark::State &state) {
    if (!ready(state)) return;
    report(state, 1e6, [] {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(peers().plain.port()));
        socket.waitForConnected(5000);
        socket.write("GET /__down?bytes=" + QByteArray::number(kBaselineBytes) +
                     " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        QElapsedTimer watch;
        watch.start();
        qint64 read = 0;
        while (socket.waitForReadyRead(5000) || socket.bytesAvailable() > 0) read += socket.readAll().size();
        const double seconds = static_cast<double>(watch.nsecsElapsed()) / 1e9;
        return std::pair{static_cast<double>(read) * 8 / seconds / 1e6, static_cast<double>(read)};
    });
    g_baselineMbps = state.counters["Mbit_s"];
}

// One HTTP-path measurement on a fresh client through tinyproxy.
template <typename Step>
std::pair<double, double> httpPath(Step step) {
    const test::ScopedEnv host("TAVRINOR_SPEED_TEST_HOST", peers().secure.hostPort());
    ProxiedHttpClient client(
        {.kind = ProxyEndpoint::Kind::http, .host = QStringLiteral("127.0.0.1"), .port = peers().tinyproxy->port()},
        SpeedTest::stepLimit);
    QElapsedTimer watch;
    watch.start();
    const double mbps = test::await(step(client));
    const double seconds = static_cast<double>(watch.nsecsElapsed()) / 1e9;
    return {mbps, mbps * 1e6 / 8 * seconds};
}

void BM_HttpPath_Download(benchmark::State &state) {
    if (!ready(state)) return;
    report(state, SpeedTest::httpBitsPerMegabit,
           [] { return httpPath([](ProxiedHttpClient &c) { return SpeedTest::measureHttpDownloadSpeed(c); }); });
}

void BM_HttpPath_Upload(benchmark::State &state) {
    if (!ready(state)) return;
    report(state, SpeedTest::httpBitsPerMegabit,
           [] { return httpPath([](ProxiedHttpClient &c) { return SpeedTest::measureHttpUploadSpeed(c); }); });
}

// The whole SOCKS5 path (ping, 5 MB down, 5 MiB up) through microsocks; the
// rate is the mean of download and upload.
void BM_Socks5Path_DownloadAndUpload(benchmark::State &state) {
    if (!ready(state)) return;
    const test::ScopedEnv host("TAVRINOR_SPEED_TEST_HOST", peers().plain.hostPort());
    const test::ScopedEnv ping("TAVRINOR_CONNECTIVITY_CHECK_URL",
                               QStringLiteral("http://%1/generate_204").arg(peers().plain.hostPort()));
    double download = 0;
    double upload = 0;
    report(state, SpeedTest::socksBitsPerMegabit, [&] {
        ProxyModel proxy;
        proxy.ip = QStringLiteral("127.0.0.1");
        proxy.portSocks5 = peers().microsocks->port();
        proxy.typeProtocol = TypeProxyEnum::socks;
        const CheckResultSpeedModel result = test::await(SpeedTest::checkSpeed(proxy, TypeProxyEnum::socks));
        download += result.download;
        upload += result.upload;
        return std::pair{(result.download + result.upload) / 2,
                         static_cast<double>(SpeedTest::downloadBytes + SpeedTest::socksUploadBytes)};
    });
    const auto runs = static_cast<double>(state.iterations());
    state.counters["down_Mbit_s"] = download / runs;
    state.counters["up_Mbit_s"] = upload / runs;
}

BENCHMARK(BM_Baseline_DirectPlainDownload)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_HttpPath_Download)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_HttpPath_Upload)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Socks5Path_DownloadAndUpload)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("TAVRINOR_TEST_BINARY_DIR")) qputenv("TAVRINOR_TEST_BINARY_DIR", TAVRINOR_BUILD_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
