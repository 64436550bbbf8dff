// Importing a generated 10,000-link subscription, plain and as base64.
//
// Baseline: decoding the finished profile's own JSON text with the same JSON
// library, measured in the same run; the import's figures are read as a ratio
// to it ("x_baseline"). Peak heap is counted by PeakHeap and reported per
// import ("peak_heap_MB"), next to the input size.
#include <benchmark/benchmark.h>
#include <string>

#include "peak_heap.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parser.h"

namespace {

// The subscription has this many link lines, one per value of i from 0 to 9999, after one comment
// line.
constexpr int kLinks = 10000;

// A subscription as a provider hands it out: every scheme the import knows,
// VLESS and Shadowsocks most often, names in several scripts with repeats,
// comments and a few links that fail.
std::string makeSubscription() {
    // Indexed by i % 5, so the city in a name repeats every five links.
    static const char *kCities[] = {"Frankfurt", "Amsterdam", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
                                    "\xE6\x9D\xB1\xE4\xBA\xAC", "New York"};
    const std::string uuid = "b831381d-6324-4d53-ad4f-8cda48b30811";
    std::string out = "# generated subscription\n";
    for (int i = 0; i < kLinks; ++i) {
        const std::string n = std::to_string(i);
        // Only 997 distinct host names (i % 997), so hosts repeat: links 3 and 1000 both use
        // node3.example.net.
        const std::string host = "node" + std::to_string(i % 997) + ".example.net";
        // With the city taken from i % 5 and the suffix from i % 50, a name repeats every 50
        // links; links 7 and 57 get the same name.
        const std::string name = "%F0%9F%8C%8D%20" + std::string(kCities[i % 5]) + "%20" + std::to_string(i % 50);
        // Since i stays below 50000, i % 50000 is i itself, so every port falls between 10000 and
        // 19999, one per link.
        const std::string port = std::to_string(10000 + i % 50000);
        const std::string hostPort = host + ":" + port;
        // The scheme is chosen by i % 20. VLESS takes cases 6 to 9 (four in twenty) and
        // Shadowsocks cases 0 to 2 (three in twenty); every other case is one in twenty.
        switch (i % 20) {
            case 0:
            case 1:
                // This form encodes only "method:password" in base64 and leaves host and port in
                // clear.
                out += "ss://" + share::encodeBase64("aes-256-gcm:secret-" + n) + "@" + hostPort +
                       "?plugin=obfs-local%3Bobfs%3Dhttp#" + name;
                break;
            case 2:
                // This form encodes the whole "method:password@host:port" in base64.
                out +=
                    "ss://" + share::encodeBase64("chacha20-ietf-poly1305:pw" + n + "@" + hostPort) + "?uot=1#" + name;
                break;
            case 3:
                out += "socks5://user" + n + ":p%40ss@" + hostPort + "?tfo=1#" + name;
                break;
            case 4:
                out += "https://u:p@" + hostPort + "?sni=cdn.example.net&alpn=h2,http/1.1&fp=chrome#" + name;
                break;
            case 5:
                // i % 60 == 5 holds for one in three of the case-5 values of i (5, 65, 125, ...),
                // about 167 lines in all; the others are plain HTTP links to 198.51.100.x.
                out += (i % 60 == 5) ? "ssr://dropped"
                                     : "http://198.51.100." + std::to_string(i % 250) + ":" + port + "#" + name;
                break;
            case 6:
            case 7:
            case 8:
                out += "vless://" + uuid + "@" + hostPort +
                       "?security=reality&pbk=SbVKOEMjK0sIlbwg4akyBg5mL5KZwwB-ed4eEE7YnRc&sid=6ba8&sni=www.example.com"
                       "&fp=chrome&flow=xtls-rprx-vision&type=tcp#" +
                       name;
                break;
            case 9:
                out += "vless://" + uuid + "@" + hostPort + "?type=ws&path=%2Fws%3Fed%3D2048&host=cdn.example.net" +
                       "&security=tls#" + name;
                break;
            case 10:
                // gRPC as providers write it: the service name in "path".
                out += "vmess://" +
                       share::encodeBase64(R"({"v":"2","ps":"vm )" + n + R"(","add":")" + host + R"(","port":")" +
                                           port + R"(","id":")" + uuid +
                                           R"(","aid":"0","net":"grpc","type":"gun","path":"svc","tls":"tls"})");
                break;
            case 11:
                out += "trojan://pw" + n + "@" + hostPort + "?type=grpc&serviceName=t&sni=cdn.example.net#" + name;
                break;
            case 12:
                out += "hy2://pw" + n + "@" + hostPort + "?obfs=salamander&obfs-password=s&mport=20000-30000#" + name;
                break;
            case 13:
                out += "tuic://" + uuid + ":pw" + n + "@" + hostPort + "?congestion_control=bbr&alpn=h3#" + name;
                break;
            case 14:
                out += "anytls://pw" + n + "@" + hostPort + "?idle_session_timeout=30#" + name;
                break;
            case 15:
                out += "hysteria://" + hostPort + "?auth=a" + n + "&upmbps=20&downmbps=100#" + name;
                break;
            case 16:
                out += "ssh://root:pw" + n + "@" + hostPort + "#" + name;
                break;
            case 17:
                out += "snell://psk" + n + "@" + hostPort + "?obfs=tls#" + name;
                break;
            case 18:
                out += "naive+https://u:p" + n + "@" + hostPort + "#" + name;
                break;
            default:
                // i % 100 == 19 holds for one in five of the case-19 values of i (19, 119, ...),
                // 100 lines, which carry this TUIC form in place of the VMess line.
                out += (i % 100 == 19) ? "tuic://v4-token@" + hostPort
                                       : "vmess://" + uuid + "@" + hostPort + "?encryption=auto&type=h2#" + name;
                break;
        }
        out += '\n';
    }
    return out;
}

// Built once on first use and kept. The first call happens in argument evaluation or in
// profileText(), before any of the timers below starts, so generation is never measured.
const std::string &plainInput() {
    static const std::string input = makeSubscription();
    return input;
}

const std::string &base64Input() {
    // The whole plain text as one base64 block, so this import must decode it before reading
    // links.
    static const std::string input = share::encodeBase64(plainInput());
    return input;
}

const std::string &profileText() {
    // The import's own result for the plain input, serialized; the baseline parses text of the
    // same size and shape as what the import produces.
    static const std::string text = ShareParser::parse(plainInput()).config.dump();
    return text;
}

// Set by the baseline benchmark, which is registered first and so runs first; it stays 0 when the
// baseline is filtered out, and then no ratio is reported.
double g_baselineSeconds = 0;

void reportImport(benchmark::State &state, const std::string &input) {
    std::size_t outbounds = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        // Constructed in each iteration, so it resets the high-water mark to the current use and
        // each parse is measured on its own.
        const PeakHeap::Scope heap;
        ShareParseResult result = ShareParser::parse(input);
        // Each iteration parses the same input, so the value kept from the last one stands for
        // all.
        outbounds = result.config["outbounds"].size() - 2;
        benchmark::DoNotOptimize(result);
        // The largest peak over all iterations is reported, not an average.
        peak = std::max(peak, heap.peakAbove());
    }
    state.counters["outbounds"] = static_cast<double>(outbounds);
    state.counters["input_MB"] = static_cast<double>(input.size()) / 1e6;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    // Lets the library report a throughput figure in bytes per second over the input size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_Baseline_DecodeProfileJson(benchmark::State &state) {
    const std::string &text = profileText();
    // Timed here by hand over the whole loop, then divided by the iteration count, in the same way
    // withRatio times the import, so the two figures compare like for like.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    g_baselineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Wraps the whole reportImport, PeakHeap bookkeeping included. Example: 60 ms per import against a
// 20 ms baseline gives x_baseline 3.
void withRatio(benchmark::State &state, const std::string &input) {
    const auto start = std::chrono::steady_clock::now();
    reportImport(state, input);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    if (g_baselineSeconds > 0) state.counters["x_baseline"] = seconds / g_baselineSeconds;
}

void BM_Import_PlainSubscription(benchmark::State &state) { withRatio(state, plainInput()); }
void BM_Import_Base64Subscription(benchmark::State &state) { withRatio(state, base64Input()); }

// Registration order is run order: the baseline must come before the imports that divide by it.
BENCHMARK(BM_Baseline_DecodeProfileJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_PlainSubscription)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import_Base64Subscription)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
