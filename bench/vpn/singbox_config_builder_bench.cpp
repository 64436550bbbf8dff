// Building the profile for 10,000 bought proxies, each with an HTTP and a
// SOCKS5 port, a tenth with a backend VLESS link and a twentieth with a
// Shadowsocks one, spread over 30 countries, addressed by IPv4, IPv6 or name.
//
// Baseline: writing the finished profile with dump(2), measured in the same
// run; the build's figures are read as a ratio to it ("x_baseline", on the
// thread's CPU time, which a busy machine disturbs far less than the wall
// clock; both run on this one thread). Peak heap
// above the start of a build is counted by PeakHeap ("peak_heap_MB"), next to
// the profile's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "peak_heap.h"
#include "universal_app_tavrinor/vpn/singbox_config_builder.h"

namespace {

constexpr int kProxies = 10000;

struct Inputs {
    QList<ProxyModel> proxies;
    QStringList apiLinks;
};

const Inputs &inputs() {
    static const Inputs built = [] {
        static const char *kCountries[] = {"DE", "NL", "US", "FR", "GB", "PL", "FI", "SE", "NO", "CZ",
                                           "AT", "CH", "IT", "ES", "PT", "BE", "DK", "EE", "LV", "LT",
                                           "JP", "SG", "KR", "CA", "BR", "AU", "IN", "TR", "UA", "KZ"};
        Inputs in;
        for (int i = 1; i <= kProxies; ++i) {
            QString ip;
            IpVersion version = IpVersion::four;
            QString internal;
            if (i % 7 == 0) {
                ip = QStringLiteral("node%1.proxies.example.net").arg(i);
            } else if (i % 11 == 0) {
                version = IpVersion::six;
                ip = QStringLiteral("198.18.%1.%2").arg(i / 250).arg(i % 250);
                internal = QStringLiteral("2001:db8::%1").arg(i, 0, 16);
            } else {
                ip = QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg((i / 256) % 256).arg(i % 256);
            }
            in.proxies.append(ProxyModel{}.copyWith({.id = i,
                                                     .ip = ip,
                                                     .internalIp = internal,
                                                     .countryId = QString::fromLatin1(kCountries[i % 30]),
                                                     .ipVersion = version,
                                                     .portHttp = 8000 + i % 1000,
                                                     .portSocks5 = 9000 + i % 1000,
                                                     .username = QStringLiteral("user%1").arg(i),
                                                     .password = QStringLiteral("p@ss:%1/x").arg(i),
                                                     .vlessEnabled = i % 10 == 0,
                                                     .shadowsocksEnabled = i % 20 == 0}));
            if (i % 10 == 0)
                in.apiLinks.append(QStringLiteral("vless://b831381d-6324-4d53-ad4f-8cda48b30811@%1:443"
                                                  "?security=reality&pbk=SbVKOEMjK0sIlbwg4akyBg5mL5KZwwB-ed4eEE7YnRc"
                                                  "&sid=6ba8&sni=www.example.com&fp=chrome&type=tcp#vless-%2")
                                       .arg(ip.contains(QLatin1Char('.')) ? ip : QStringLiteral("[%1]").arg(ip))
                                       .arg(i));
            if (i % 20 == 0)
                in.apiLinks.append(QStringLiteral("ss://YWVzLTI1Ni1nY206c2VjcmV0LSVsbg@%1:8388#ss-%2").arg(ip).arg(i));
        }
        return in;
    }();
    return built;
}

const ProxyModel &chosen() { return inputs().proxies[4999]; }  // id 5000: VLESS offered

QString build() {
    return SingboxConfigBuilder().buildConfig(TypeProxyEnum::vless, chosen(), inputs().apiLinks, inputs().proxies);
}

const nlohmann::ordered_json &finishedProfile() {
    static const nlohmann::ordered_json profile = nlohmann::ordered_json::parse(build().toStdString());
    return profile;
}

double g_baselineSeconds = 0;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double secondsPerIteration(double start, const benchmark::State &state) {
    return (threadCpuSeconds() - start) / static_cast<double>(state.iterations());
}

void BM_Baseline_Dump2OfTheProfile(benchmark::State &state) {
    const nlohmann::ordered_json &profile = finishedProfile();
    std::size_t bytes = 0;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        std::string text = profile.dump(2);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    g_baselineSeconds = secondsPerIteration(start, state);
    state.counters["profile_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_BuildConfig_10000Proxies(benchmark::State &state) {
    inputs();  // made before the clock starts
    std::size_t peak = 0;
    std::size_t bytes = 0;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        const PeakHeap::Scope heap;
        QString profile = build();
        bytes = static_cast<std::size_t>(profile.size());  // ASCII: characters are bytes
        benchmark::DoNotOptimize(profile);
        peak = std::max(peak, heap.peakAbove());
    }
    const double seconds = secondsPerIteration(start, state);
    if (g_baselineSeconds > 0) state.counters["x_baseline"] = seconds / g_baselineSeconds;
    state.counters["outbounds"] = static_cast<double>(finishedProfile()["outbounds"].size());
    state.counters["profile_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
}

BENCHMARK(BM_Baseline_Dump2OfTheProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildConfig_10000Proxies)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
