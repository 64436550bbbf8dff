/*
 * Measures ping, download and upload through each bought proxy against the speed-test service,
 * over an HTTP or a SOCKS5 path. A Progress record carries the proxy, the chosen protocol, one
 * stopwatch and the partial result through the steps. Its step name labels the log line when a
 * step throws. A failing step leaves the result holding what was measured before it; only an
 * exceeded test deadline drops the proxy from the list. The HTTP path bounds steps by stepLimit
 * and a time window, while the SOCKS5 path moves fixed amounts bounded only by the test deadline.
 */
#include "data/remote/checker/speed_test.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QUrl>

#include "data/remote/checker/check_failure.h"
#include "data/remote/checker/proxied_http_client.h"
#include "shared/build_config.h"
#include "shared/log.h"
#include "shared/time_scale.h"

namespace {

const QString kSpeedTestLogName = QStringLiteral("Proxy check");

QUrl speedTestUrl(const char *scheme, const QString &pathAndQuery) {
    return QUrl(QLatin1String(scheme) + QStringLiteral("://") + BuildConfig::speedTestHost() + pathAndQuery);
}

QString downloadPath() { return QStringLiteral("/__down?bytes=%1").arg(SpeedTest::downloadBytes); }

// The bought proxy at one of its ports, with its login (given even when empty).
ProxyEndpoint endpoint(const ProxyModel &proxy, ProxyEndpoint::Kind kind, qint64 port) {
    // A port outside 1..65535 throws, so the step fails before any connection.
    if (port < 1 || port > 65535) throw CheckFailure("the proxy has no valid port for this protocol");
    return {.kind = kind,
            .host = proxy.ip,
            .port = static_cast<quint16>(port),
            .username = proxy.username,
            .password = proxy.password};
}

qint64 pathPort(const ProxyModel &proxy, TypeProxyEnum protocol) {
    return protocol == TypeProxyEnum::socks ? proxy.portSocks5 : proxy.portHttp;
}

// Same form as ProxyEndpoint::address, but built from the model and the port of the chosen
// protocol, for log lines.
QString proxyAddress(const ProxyModel &proxy, TypeProxyEnum protocol) {
    const bool v6 = QHostAddress(proxy.ip).protocol() == QAbstractSocket::IPv6Protocol;
    return (v6 ? QLatin1Char('[') + proxy.ip + QLatin1Char(']') : proxy.ip) + QLatin1Char(':') +
           QString::number(pathPort(proxy, protocol));
}

double seconds(const QElapsedTimer &watch) { return static_cast<double>(watch.nsecsElapsed()) / 1e9; }

double megabitsPerSecond(double bits, double seconds, double bitsPerMegabit) {
    // Zero elapsed time gives 0 rather than a division by zero. 16,000,000 bits in 2 s at
    // 1,000,000 bits per megabit give 8.
    return seconds > 0 ? bits / seconds / bitsPerMegabit : 0.0;
}

void requireSuccess(const HttpResponseHead &head) {
    // Any status outside 2xx throws and ends the current step.
    if (head.status < 200 || head.status > 299)
        throw CheckFailure("the speed-test service answered with status " + std::to_string(head.status));
}

}  // namespace

struct SpeedTest::Progress {
    ProxyModel proxy;
    TypeProxyEnum protocol;
    QElapsedTimer watch;  // started with the test: the ping includes the set-up
    CheckResultSpeedModel result;
    const char *step = "ping";
};

QCoro::Task<QList<CheckResultSpeedModel>> SpeedTest::checkSpeedList(QList<ProxyModel> proxies, TypeProxyEnum fallback) {
    QList<CheckResultSpeedModel> results;
    for (const ProxyModel &proxy : proxies) {
        // The proxy's own protocol wins; the fallback is used only when it is none.
        const TypeProxyEnum protocol = proxy.typeProtocol != TypeProxyEnum::none ? proxy.typeProtocol : fallback;
        try {
            // Each test gets a fresh deadline of testLimit and finishes before the next one
            // starts.
            auto tested = checkSpeed(proxy, protocol, TimedSocket::within(testLimit));
            CheckResultSpeedModel result = co_await std::move(tested);
            results.append(std::move(result));
        } catch (const DeadlineExceeded &) {
            Log::e(QStringLiteral("Speed test through %1 stopped: no result within %2 s")
                       .arg(proxyAddress(proxy, protocol))
                       .arg(testLimit.count() / 1000),
                   kSpeedTestLogName);
        } catch (const std::exception &e) {
            Log::e(QStringLiteral("Speed test through %1 failed: %2")
                       .arg(proxyAddress(proxy, protocol), QString::fromUtf8(e.what())),
                   kSpeedTestLogName);
        }
    }
    co_return results;
}

QCoro::Task<CheckResultSpeedModel> SpeedTest::checkSpeed(ProxyModel proxy, TypeProxyEnum protocol,
                                                         QDeadlineTimer deadline) {
    Progress progress;
    progress.watch.start();
    // This is the same choice as in checkSpeedList, so a direct caller gets it too.
    progress.protocol = proxy.typeProtocol != TypeProxyEnum::none ? proxy.typeProtocol : protocol;
    // The result starts with only the proxy set, so a test that fails early still returns it with
    // the other fields at their defaults.
    progress.result = CheckResultSpeedModel{.proxy = proxy};
    progress.proxy = std::move(proxy);
    try {
        if (progress.protocol == TypeProxyEnum::http) {
            auto measured = measureThroughHttpProxy(progress, deadline);
            co_await std::move(measured);
        } else if (progress.protocol == TypeProxyEnum::socks) {
            auto measured = measureThroughSocks5Proxy(progress, deadline);
            co_await std::move(measured);
        }
        // VLESS, Shadowsocks and no protocol at all: nothing to measure.
    } catch (const DeadlineExceeded &) {
        throw;
    } catch (const std::exception &e) {
        Log::e(QStringLiteral("Speed test through %1: the %2 failed: %3")
                   .arg(proxyAddress(progress.proxy, progress.protocol), QLatin1String(progress.step),
                        QString::fromUtf8(e.what())),
               kSpeedTestLogName);
    }
    const CheckResultSpeedModel result = progress.result;
    co_return result;
}

QCoro::Task<void> SpeedTest::measureThroughHttpProxy(Progress &progress, QDeadlineTimer deadline) {
    const ProxyModel &proxy = progress.proxy;
    // stepLimit is the connection time-out of each request; the test deadline bounds every socket
    // wait.
    ProxiedHttpClient client(endpoint(proxy, ProxyEndpoint::Kind::http, proxy.portHttp), stepLimit, deadline);
    const QUrl page = QUrl(BuildConfig::wellKnownPageUrl()).resolved(QUrl(QStringLiteral("/")));
    auto opened = client.open("GET", page, HttpStream::Body::none, 0, TimedSocket::within(stepLimit));
    HttpStream *stream = co_await std::move(opened);
    auto answered = stream->readResponseHead(TimedSocket::within(stepLimit));
    co_await std::move(answered);
    auto dropped = stream->discardBody(TimedSocket::within(stepLimit));
    co_await std::move(dropped);
    // The ping counts from the start of the test, so it includes the connection set-up and the
    // full first answer.
    progress.result.ping = progress.watch.elapsed();

    progress.step = "download";
    auto downloaded = measureHttpDownloadSpeed(client);
    progress.result.download = co_await std::move(downloaded);
    progress.step = "upload";
    auto uploaded = measureHttpUploadSpeed(client);
    progress.result.upload = co_await std::move(uploaded);
}

QCoro::Task<double> SpeedTest::measureHttpDownloadSpeed(ProxiedHttpClient &client) {
    QElapsedTimer watch;
    watch.start();
    // The window is scaled by TimeScale. Reading stops at the first piece that arrives after the
    // window ends, or at the end of the body.
    const qint64 window = TimeScale::ms(measureWindow.count());
    auto opened = client.open("GET", speedTestUrl("https", downloadPath()), HttpStream::Body::none, 0,
                              TimedSocket::within(stepLimit));
    HttpStream *stream = co_await std::move(opened);
    auto answered = stream->readResponseHead(TimedSocket::within(stepLimit));
    const HttpResponseHead answeredHead = co_await std::move(answered);
    requireSuccess(answeredHead);
    qint64 count = 0;
    for (;;) {
        auto read = stream->readBody(TimedSocket::within(stepLimit));  // the gap between two pieces
        const QByteArray piece = co_await std::move(read);
        if (piece.isEmpty()) break;
        count += piece.size();
        if (watch.elapsed() >= window) break;
    }
    // The time includes opening the request and waiting for the head, not only the body.
    const double secs = seconds(watch);
    stream->abort();  // the rest of the body is not wanted
    co_return megabitsPerSecond(static_cast<double>(count) * 8, secs, httpBitsPerMegabit);
}

QCoro::Task<double> SpeedTest::measureHttpUploadSpeed(ProxiedHttpClient &client) {
    QElapsedTimer watch;
    watch.start();
    const qint64 window = TimeScale::ms(measureWindow.count());
    auto opened = client.open("POST", speedTestUrl("https", QStringLiteral("/__up")), HttpStream::Body::chunked, 0,
                              TimedSocket::within(stepLimit));
    HttpStream *stream = co_await std::move(opened);
    // Every chunk is the same buffer of zeros. The chunked body lets the upload stop whenever the
    // window ends.
    const QByteArray chunk(uploadChunkBytes, '\0');
    qint64 count = 0;
    // A chunk starts only while time is left, so the last one may end past the window and still
    // counts.
    while (watch.elapsed() < window) {
        // Counted once the socket has written it, not when it was queued.
        auto written = stream->writeBody(chunk, TimedSocket::within(stepLimit));
        co_await std::move(written);
        count += chunk.size();
    }
    // One deadline covers ending the body and getting the answer head.
    const QDeadlineTimer answerBy = TimedSocket::within(stepLimit);
    auto finished = stream->finishBody(answerBy);
    co_await std::move(finished);
    auto answered = stream->readResponseHead(answerBy);
    const HttpResponseHead answeredHead = co_await std::move(answered);
    requireSuccess(answeredHead);
    auto dropped = stream->discardBody(TimedSocket::within(stepLimit));
    co_await std::move(dropped);
    // The time runs to the end of the answer's body, not to the last written chunk.
    co_return megabitsPerSecond(static_cast<double>(count) * 8, seconds(watch), httpBitsPerMegabit);
}

QCoro::Task<void> SpeedTest::measureThroughSocks5Proxy(Progress &progress, QDeadlineTimer deadline) {
    const ProxyModel &proxy = progress.proxy;
    // Only a literal IP address is accepted as the SOCKS5 proxy's host.
    if (QHostAddress(proxy.ip).isNull()) throw CheckFailure("the proxy's address is not an IP address");
    ProxiedHttpClient client(endpoint(proxy, ProxyEndpoint::Kind::socks5, proxy.portSocks5), stepLimit, deadline);
    // No limits of their own beyond the connection time-out: the test's deadline bounds them.
    const QDeadlineTimer noStepLimit(QDeadlineTimer::Forever);
    QElapsedTimer &watch = progress.watch;

    // The ping is a request to the connectivity-check URL up to its response head, timed from the
    // start of the test.
    auto pinged = client.open("GET", QUrl(BuildConfig::connectivityCheckUrl()), HttpStream::Body::none, 0, noStepLimit);
    HttpStream *ping = co_await std::move(pinged);
    auto pingAnswered = ping->readResponseHead(noStepLimit);
    co_await std::move(pingAnswered);
    progress.result.ping = watch.elapsed();
    ping->abort();
    // The stopwatch restarts before each measurement, so each one includes its own connection
    // set-up and head.
    watch.restart();

    progress.step = "download";
    auto opened = client.open("GET", speedTestUrl("http", downloadPath()), HttpStream::Body::none, 0, noStepLimit);
    HttpStream *download = co_await std::move(opened);
    auto answered = download->readResponseHead(noStepLimit);
    const HttpResponseHead answeredHead = co_await std::move(answered);
    requireSuccess(answeredHead);
    qint64 count = 0;
    // The whole body is read, however long it takes within the test deadline.
    for (;;) {
        auto read = download->readBody(noStepLimit);
        const QByteArray piece = co_await std::move(read);
        if (piece.isEmpty()) break;
        count += piece.size();
    }
    progress.result.download = megabitsPerSecond(static_cast<double>(count) * 8, seconds(watch), socksBitsPerMegabit);
    watch.restart();

    progress.step = "upload";
    auto posted = client.open("POST", speedTestUrl("http", QStringLiteral("/__up")), HttpStream::Body::sized,
                              socksUploadBytes, noStepLimit);
    HttpStream *upload = co_await std::move(posted);
    const QByteArray chunk(uploadChunkBytes, '\x01');
    // The last write is cut to what is left. With 10 bytes to send in chunks of 4, the writes are
    // 4, 4 and 2.
    for (qint64 sent = 0; sent < socksUploadBytes; sent += chunk.size()) {
        auto written = upload->writeBody(chunk.left(socksUploadBytes - sent), noStepLimit);
        co_await std::move(written);
    }
    // A sized body needs no finishing, so the head is read right after the last byte is written.
    auto uploadAnswered = upload->readResponseHead(noStepLimit);
    const HttpResponseHead uploadAnsweredHead = co_await std::move(uploadAnswered);
    requireSuccess(uploadAnsweredHead);
    auto dropped = upload->discardBody(noStepLimit);
    co_await std::move(dropped);
    // The speed uses the full planned size and the time up to the end of the answer's body.
    progress.result.upload =
        megabitsPerSecond(static_cast<double>(socksUploadBytes) * 8, seconds(watch), socksBitsPerMegabit);
}
