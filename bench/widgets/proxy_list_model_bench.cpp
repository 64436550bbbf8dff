// Building the proxy list's model from 10,000 bought proxies the way the list
// fills: the proxy service fetches 100 pages of 100 (with each page's traffic
// of the day) from an in-memory repository and inserts each page's rows.
//
// Baseline: copying the same records into a list page by page, measured in
// the same run; the build is read as a ratio to it ("x_baseline", on the
// thread's CPU time). Goal: a build within 50 ms ("build_ms").
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <ctime>

#include "proxy_pages.h"
#include "shared/app_logger.h"

namespace {

using namespace benchproxies;

double g_baselineSeconds = 0;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double secondsPerIteration(double start, const benchmark::State &state) {
    return (threadCpuSeconds() - start) / static_cast<double>(state.iterations());
}

void BM_Baseline_CopyTheRecordsIntoAList(benchmark::State &state) {
    const QList<ProxyModel> &source = proxies();
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        QList<ProxyModel> copy;
        for (int offset = 0; offset < kProxies; offset += kPage) copy.append(source.mid(offset, kPage));
        benchmark::DoNotOptimize(copy);
    }
    g_baselineSeconds = secondsPerIteration(start, state);
}

void BM_BuildProxyListModel_10000Proxies(benchmark::State &state) {
    proxies();
    proxyService();  // made before the clock starts
    const double start = threadCpuSeconds();
    for (auto _ : state) buildProxyListModel();
    const double seconds = secondsPerIteration(start, state);
    if (g_baselineSeconds > 0) state.counters["x_baseline"] = seconds / g_baselineSeconds;
    state.counters["build_ms"] = seconds * 1000;
    state.counters["rows"] = static_cast<double>(proxyService().remoteProxyModel()->rowCount());
}

BENCHMARK(BM_Baseline_CopyTheRecordsIntoAList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildProxyListModel_10000Proxies)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    appLogger().setConsoleOutput(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
