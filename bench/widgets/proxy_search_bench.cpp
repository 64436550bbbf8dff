// A search over 10,000 loaded bought proxies: the list model the screens show
// works out its rows again when the query changes (from no query to "80", a
// country code, an id, and a text nothing matches).
//
// Baseline: copying the 10,000 records into a new list, measured in the same
// run; each change is read as a ratio to it ("x_baseline", on the thread's
// CPU time). Goal: a change within one frame, 16 ms ("change_ms"); "back_ms"
// is the way back to no query.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <ctime>

#include "proxy_pages.h"
#include "shared/app_logger.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_search_model.h"

namespace {

using namespace benchproxies;

double g_baselineSeconds = 0;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_Baseline_CopyTheRecords(benchmark::State &state) {
    const QList<ProxyModel> &source = proxies();
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        QList<ProxyModel> copy;
        copy.reserve(source.size());
        for (const ProxyModel &proxy : source) copy.append(proxy);
        benchmark::DoNotOptimize(copy);
    }
    g_baselineSeconds = (threadCpuSeconds() - start) / static_cast<double>(state.iterations());
}

void BM_QueryChange_10000Proxies(benchmark::State &state, const char *query) {
    ProxyService &service = proxyService();
    if (service.remoteProxies().size() != kProxies) buildProxyListModel();
    ProxySearchModel search(service.remoteProxyModel());
    double changing = 0;
    double goingBack = 0;
    int shown = 0;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        search.setSearchText(QString::fromLatin1(query));
        const double changed = threadCpuSeconds();
        shown = search.rowCount();
        search.setSearchText(QString());
        goingBack += threadCpuSeconds() - changed;
        changing += changed - start;
    }
    const double seconds = changing / static_cast<double>(state.iterations());
    if (g_baselineSeconds > 0) state.counters["x_baseline"] = seconds / g_baselineSeconds;
    state.counters["change_ms"] = seconds * 1000;
    state.counters["back_ms"] = goingBack / static_cast<double>(state.iterations()) * 1000;
    state.counters["rows"] = shown;
}

BENCHMARK(BM_Baseline_CopyTheRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QueryChange_10000Proxies, port_80, "80")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QueryChange_10000Proxies, country_de, "de")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QueryChange_10000Proxies, id_4321, "4321")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_QueryChange_10000Proxies, no_match, "no such proxy")->Unit(benchmark::kMillisecond);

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
