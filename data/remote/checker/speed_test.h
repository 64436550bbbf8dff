#pragma once

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QList>
#include <chrono>

#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/type_proxy_enum.h"

class ProxiedHttpClient;

// Measures ping, download and upload through the user's bought proxies with
// public endpoints (hosts from BuildConfig): through an HTTP proxy over HTTPS
// in windows of 3 s (a megabit is 10^6 bits), through a SOCKS5 proxy over
// plain HTTP with whole transfers of about 5 MB (a megabit is 2^20 bits).
// Runs on the UI thread; keeps nothing between calls; every wait is scaled
// through TimeScale. Failures of a step are logged as errors named
// "Proxy check" with the proxy's host and port, never its login.
class SpeedTest {
public:
    static constexpr std::chrono::milliseconds testLimit{30000};
    // The connection time-out of both paths, and on the HTTP path the limit of every step.
    static constexpr std::chrono::milliseconds stepLimit{10000};
    static constexpr std::chrono::milliseconds measureWindow{3000};
    static constexpr qint64 uploadChunkBytes = 65536;
    static constexpr qint64 downloadBytes = 5000000;
    static constexpr qint64 socksUploadBytes = 5242880;
    static constexpr double httpBitsPerMegabit = 1000000.0;
    static constexpr double socksBitsPerMegabit = 1048576.0;

    // The proxies one after another (the list is a copy taken at the start);
    // the protocol is each proxy's own, else `fallback`. A test still running
    // after testLimit is stopped with all its connections, leaves no result
    // and is logged; the next proxy starts at once.
    static QCoro::Task<QList<CheckResultSpeedModel>> checkSpeedList(QList<ProxyModel> proxies, TypeProxyEnum fallback);
    // One proxy: (proxy, ping in ms or -1, download and upload in Mbit/s or
    // 0). VLESS and Shadowsocks are not measured; a failed step is logged and
    // what was measured before it is kept. Throws only DeadlineExceeded, when
    // `deadline` passes first (its connections are closed by then).
    static QCoro::Task<CheckResultSpeedModel> checkSpeed(
        ProxyModel proxy, TypeProxyEnum protocol, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

    // One window of HTTPS download or upload through the client's proxy, in
    // Mbit/s (10^6 bits); throw CheckFailure when a step fails or passes stepLimit.
    static QCoro::Task<double> measureHttpDownloadSpeed(ProxiedHttpClient &client);
    static QCoro::Task<double> measureHttpUploadSpeed(ProxiedHttpClient &client);

private:
    struct Progress;
    static QCoro::Task<void> measureThroughHttpProxy(Progress &progress, QDeadlineTimer deadline);
    static QCoro::Task<void> measureThroughSocks5Proxy(Progress &progress, QDeadlineTimer deadline);
};
