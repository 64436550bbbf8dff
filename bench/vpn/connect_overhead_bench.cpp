// The connect button's cost to the client: from a tap on the proxy store to
// the StartService request in the fake daemon's journal, with the daemon
// service warm and the engine stopped before each tap. The store runs over
// the application's real services, the fake_backend program (the demo
// account's three proxies, signed in) and the fake daemon executable.
//
// What client_share counts: the CPU time of the UI thread (the thread that
// taps, and on which the whole road runs) from the tap until the fake daemon
// has journalled StartService. While the road waits (on the backend's
// answers, the `service status` process, the profile-check worker, the
// daemon's reply) the UI thread sleeps in its event loop, which costs no CPU,
// so the waits are not in it, however they overlap one another; nor is the
// work of the other processes. It is measured directly, never as a
// difference, and cannot fall below zero. The journal is watched from a
// thread of its own, which reads the UI thread's CPU clock the moment the call
// appears, so the watching costs the UI thread nothing.
//
// Figures (milliseconds, over the repetitions of one run; each step the
// median of kStepRuns runs after them):
//   client_share / client_share_worst          the UI thread's CPU time on the road (median, worst)
//   client_other_threads                       the CPU time of the process's other threads over the
//                                              same span (gRPC's threads, the profile build on the
//                                              thread pool), the watcher's own left out (median)
//   tap_to_start_median / tap_to_start_worst   the whole road, wall clock
//   backend_pages                              the active-proxy pages (the backend's answer included)
//   backend_links                              the share-link requests for the proxies' VLESS and
//                                              Shadowsocks, all at once as the road sends them
//   profile_build                              the sing-box profile of the three proxies
//   service_status                             the `service status` child process the road runs
//   check_worker                               the profile-check worker (start-up and its check)
//   daemon_steps                               the last two as the road runs them: the worker starts
//                                              before the status process, its check follows it
// The steps are wall-clock context for the road; they overlap on it and are
// not subtracted from anything.
// Goal: client_share at most 20 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <pthread.h>
#include <thread>
#include <vector>

#include "data/data_injection.h"
#include "data/storage/fake_secret_key_store.h"
#include "data/storage/preference/app_preferences.h"
#include "domain/domain_injection.h"
#include "shared/service_locator.h"
#include "singbox_bridge/daemon/application_worker.h"
#include "singbox_bridge/daemon/fake_service_setup.h"
#include "singbox_bridge/daemon/service/child_process.h"
#include "singbox_bridge/daemon/singbox_client.h"
#include "singbox_bridge/daemon/singbox_desktop.h"
#include "support/test_sandbox.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend_process.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/vpn/singbox_config_builder.h"

namespace {

const QString kEmail = QStringLiteral("bench@example.com");
const QString kPassword = QStringLiteral("bench-Password-1");

double msSince(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr int kStepRuns = 5;

double cpuMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The calling thread's CPU clock, readable from other threads.
clockid_t currentThreadClock() {
    clockid_t clock{};
    if (pthread_getcpuclockid(pthread_self(), &clock) != 0) return CLOCK_THREAD_CPUTIME_ID;
    return clock;
}

// The StartService calls in the fake daemon's journal, reading only what was
// appended since the last look: the wait for the call runs between the
// road's events, and parsing the whole journal there each millisecond
// delayed every event of the road by milliseconds.
class StartServiceCount {
public:
    explicit StartServiceCount(const QString &journalPath) : m_file(journalPath) {}

    std::size_t operator()() {
        if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly)) return m_count;
        m_pending += m_file.readAll();
        qsizetype end = 0;
        for (qsizetype newline; (newline = m_pending.indexOf('\n', end)) >= 0; end = newline + 1) {
            const auto entry =
                nlohmann::json::parse(m_pending.constData() + end, m_pending.constData() + newline, nullptr, false);
            if (entry.is_object() && entry.value("event", std::string()) == "call" &&
                entry.value("method", std::string()) == "StartService")
                ++m_count;
        }
        m_pending.remove(0, end);
        return m_count;
    }

private:
    QFile m_file;
    QByteArray m_pending;
    std::size_t m_count = 0;
};

// The median time of `runs` runs of `step`.
template <typename Step>
double medianTime(int runs, Step step) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(msSince(timer));
    }
    return median(times);
}

// The two fakes, the application's blocks and one store, made once.
struct Road {
    QTemporaryDir dataDir;
    fake::FakeBackendProcess backend;
    mutable test::FakeServiceSetup daemon;
    std::vector<std::unique_ptr<test::ScopedEnv>> hosts;
    std::unique_ptr<ProxyStore> store;
    QString error;

    Road() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FAKE_BACKEND_DEMO_PASSWORD"), kPassword);
        if (!backend.start(nlohmann::ordered_json::array(), {QStringLiteral("--demo"), kEmail}, environment)) {
            error = QStringLiteral("the fake_backend program did not start");
            return;
        }
        backend.trustProcessWide();
        for (const char *name : {"TAVRINOR_API_HOST_PRIMARY", "TAVRINOR_API_HOST_FALLBACK", "TAVRINOR_API_HOST_DEVELOP",
                                 "TAVRINOR_IP_INFO_HOST"})
            hosts.push_back(std::make_unique<test::ScopedEnv>(name, backend.hostPort()));
        SingboxClient::setPlatformFactory([this] {
            SingboxDesktop::Options options;
            options.controlPort = daemon.port();
            options.service = daemon.serviceOptions();
            return SingboxDesktop::create(options);
        });
        ServiceLocator &locator = serviceLocator();
        FeatureHooks::registerHooks(locator);
        test::await(
            DataInjection::configureInjection(locator, {dataDir.path(), std::make_shared<FakeSecretKeyStore>()}));
        DomainInjection::configureInjection(locator);
        AppInjection::configureInjection(locator);
        test::await(locator.get<AppPreferences>()->saveAccessToken(QStringLiteral("demo-access-token")));
        test::await(locator.get<AppPreferences>()->saveRefreshToken(QStringLiteral("demo-refresh-token")));
        test::await(locator.get<SessionService>()->setAuthenticated());
        auto proxies = locator.get<ProxyService>();
        test::await(proxies->init(false));
        if (proxies->remoteProxies().size() != 3) {
            error = QStringLiteral("the demo proxies did not load");
            return;
        }
        proxies->setSelectedProxy(proxies->remoteProxies()[1]);
        store = std::make_unique<ProxyStore>(ProxyStore::Services::from(locator),
                                             locator.get<LocalizationService>()->current());
        // Warm: the service installed and running, one connect behind it.
        test::await(store->connectProxy());
        test::await(store->disconnectProxy());
        if (store->stateProxy() != StateProxy::off) error = QStringLiteral("the warm-up connect failed");
    }

    StartServiceCount starts{daemon.fake().homePath() + QStringLiteral("/journal.jsonl")};
};

std::unique_ptr<Road> &roadSlot() {
    static std::unique_ptr<Road> slot;
    return slot;
}

Road &road() {
    if (!roadSlot()) roadSlot() = std::make_unique<Road>();
    return *roadSlot();
}

void BM_TapToStartService(benchmark::State &state) {
    Road &r = road();
    if (!r.error.isEmpty()) {
        state.SkipWithError(qPrintable(r.error));
        return;
    }
    const clockid_t uiClock = currentThreadClock();
    std::vector<double> roads;
    std::vector<double> uiShares;
    std::vector<double> otherThreads;
    for (auto _ : state) {
        // What the watcher saw when StartService appeared.
        struct Sighting {
            bool seen = false;
            double wallMs = 0;
            double uiCpuMs = 0;
            double processCpuMs = 0;
            double watcherCpuMs = 0;
        } sighting;
        struct Start {
            double uiCpu = 0;
            double processCpu = 0;
            QElapsedTimer wall;
        } start;
        const std::size_t before = r.starts();
        std::atomic<bool> tapped{false};
        std::atomic<bool> done{false};
        std::thread watcher([&] {
            while (!tapped.load(std::memory_order_acquire)) std::this_thread::yield();
            const double ownBefore = cpuMs(CLOCK_THREAD_CPUTIME_ID);
            const QDeadlineTimer limit(30000);
            while (!limit.hasExpired()) {
                if (r.starts() > before) {
                    sighting.wallMs = msSince(start.wall);
                    sighting.uiCpuMs = cpuMs(uiClock) - start.uiCpu;
                    sighting.processCpuMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - start.processCpu;
                    sighting.watcherCpuMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - ownBefore;
                    sighting.seen = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
            done.store(true, std::memory_order_release);
            // Wakes the UI thread's event loop.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        });
        start.uiCpu = cpuMs(uiClock);
        start.processCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        start.wall.start();
        tapped.store(true, std::memory_order_release);
        r.store->tapMainButton();
        // Sleeps until an event arrives: the wait costs the UI thread nothing.
        while (!done.load(std::memory_order_acquire)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        watcher.join();
        if (!sighting.seen) {
            state.SkipWithError("no StartService within 30 s");
            break;
        }
        state.SetIterationTime(sighting.wallMs / 1000);
        roads.push_back(sighting.wallMs);
        uiShares.push_back(sighting.uiCpuMs);
        otherThreads.push_back(sighting.processCpuMs - sighting.uiCpuMs - sighting.watcherCpuMs);
        state.PauseTiming();
        test::waitUntil([&] { return r.store->stateProxy() == StateProxy::on; }, 30000);
        test::await(r.store->disconnectProxy());
        state.ResumeTiming();
    }

    if (state.error_occurred()) return;

    // The steps, one at a time, after the repetitions.
    auto proxies = serviceLocator().get<ProxyService>();
    QList<ProxyModel> page;
    const double backendPages = medianTime(kStepRuns, [&] {
        page = test::await(proxies->fetchProxyList(
            QueryMap{
                {"status", "active"}, {"offset", 0}, {"limit", 100}, {"with_tags", true}, {"with_access_ips", true}},
            false));
    });

    const double backendLinks = medianTime(kStepRuns, [&] {
        std::vector<QCoro::Task<std::optional<nlohmann::ordered_json>>> requests;
        for (const ProxyModel &proxy : std::as_const(page)) {
            if (proxy.vlessEnabled) requests.push_back(proxies->enableProtocol(proxy.id, TypeProxyEnum::vless));
            if (proxy.shadowsocksEnabled)
                requests.push_back(proxies->enableProtocol(proxy.id, TypeProxyEnum::shadowsocks));
        }
        for (auto &request : requests) test::await(std::move(request));
    });

    QString profile;
    const double profileBuild = medianTime(kStepRuns, [&] {
        profile = SingboxConfigBuilder(SingboxConfigBuilder::Options::fromBuildConfig())
                      .buildConfig(TypeProxyEnum::http, page.value(1), {}, page);
    });

    const QString daemonExecutable = test::FakeDaemon::executablePath();
    const auto statusProcess = [&] {
        test::await(runChildProcess(daemonExecutable, {QStringLiteral("service"), QStringLiteral("status")},
                                    std::chrono::milliseconds(30000)));
    };
    const double serviceStatus = medianTime(kStepRuns, statusProcess);

    ApplicationWorker worker(daemonExecutable);
    const double checkWorker = medianTime(kStepRuns, [&] { test::await(worker.checkConfig(profile)); });

    const double daemonSteps = medianTime(kStepRuns, [&] {
        ApplicationWorker::StartedWorker started = worker.startWorker();
        statusProcess();
        test::await(worker.checkConfig(profile, std::move(started)));
    });

    state.counters["client_share"] = median(uiShares);
    state.counters["client_share_worst"] = uiShares.empty() ? 0 : *std::max_element(uiShares.begin(), uiShares.end());
    state.counters["client_other_threads"] = median(otherThreads);
    state.counters["tap_to_start_median"] = median(roads);
    state.counters["tap_to_start_worst"] = roads.empty() ? 0 : *std::max_element(roads.begin(), roads.end());
    state.counters["backend_pages"] = backendPages;
    state.counters["backend_links"] = backendLinks;
    state.counters["profile_build"] = profileBuild;
    state.counters["service_status"] = serviceStatus;
    state.counters["check_worker"] = checkWorker;
    state.counters["daemon_steps"] = daemonSteps;
}
BENCHMARK(BM_TapToStartService)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // The fixture processes and their folders end with the benchmark, however it ends.
    const test::TestSandbox sandbox;
    // Where the fake_backend program is found (the benchmark is no test under ctest).
    if (!qEnvironmentVariableIsSet("TAVRINOR_TEST_BINARY_DIR")) qputenv("TAVRINOR_TEST_BINARY_DIR", TAVRINOR_BUILD_DIR);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (roadSlot()) {
        roadSlot()->store.reset();
        serviceLocator().reset();
        SingboxClient::resetForTesting();
        roadSlot().reset();
    }
    return 0;
}
