/*
 * Wraps one QNetworkReply in three single-shot timers and a phase that moves connecting → sending
 * → receiving as reply signals arrive, restarting the receive timer on each piece of the answer. A
 * timeout, cancellation or refused redirect goes through abortWith, which records the first
 * outcome and aborts. The reply's finished() then runs finish, which reads status, headers and
 * body once and emits done(). A process-wide counter tracks exchanges from construction to
 * destruction.
 */
#include "data/network/http/network_exchange.h"

#include "shared/time_scale.h"

#include <atomic>

namespace {

std::atomic<int> g_openExchanges{0};

int effectivePort(const QUrl &url) {
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

bool sameOrigin(const QUrl &a, const QUrl &b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && effectivePort(a) == effectivePort(b);
}

bool carriesBearer(const HttpHeaders &headers) {
    const auto auth = headers.value("authorization");
    return auth && auth->trimmed().toLower().startsWith("bearer ");
}

}  // namespace

int NetworkExchange::openCount() { return g_openExchanges.load(); }

bool NetworkExchange::redirectAllowed(const QUrl &origin, const QUrl &target, bool carriesBearerToken) {
    if (!target.isValid()) return false;
    const QString scheme = target.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return false;
    const bool downgrade =
        origin.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && scheme == QLatin1String("http");
    if (downgrade) return false;
    return !carriesBearerToken || sameOrigin(origin, target);
}

NetworkExchange::NetworkExchange(QNetworkReply *reply, const HttpRequest &request)
    : m_reply(reply),
      m_origin(reply->url()),
      m_bearer(carriesBearer(request.headers)),
      m_hasBody(request.body.has_value()),
      m_connectMs(TimeScale::ms(request.settings->connectTimeout.count())),
      m_sendMs(TimeScale::ms(request.settings->sendTimeout.count())),
      m_receiveMs(TimeScale::ms(request.settings->receiveTimeout.count())) {
    for (QTimer *t : {&m_connectTimer, &m_sendTimer, &m_receiveTimer}) t->setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] { onTimer(Outcome::connectTimeout); });
    connect(&m_sendTimer, &QTimer::timeout, this, [this] { onTimer(Outcome::sendTimeout); });
    connect(&m_receiveTimer, &QTimer::timeout, this, [this] { onTimer(Outcome::receiveTimeout); });

    connect(reply, &QNetworkReply::encrypted, this, [this] {
        onConnected();
        // The request head follows the handshake at once; without a body
        // there is nothing more to send.
        if (!m_hasBody) onRequestSent();
    });
    // Qt 6.4 does not emit requestSent() for HTTP/1; upload progress reaching
    // the body's size marks the end of sending instead.
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        if (sent > 0) onConnected();
        if (sent > 0 && total > 0 && sent >= total) onRequestSent();
    });
    connect(reply, &QNetworkReply::requestSent, this, &NetworkExchange::onRequestSent);
    connect(reply, &QNetworkReply::metaDataChanged, this, &NetworkExchange::onDataArriving);
    connect(reply, &QNetworkReply::readyRead, this, &NetworkExchange::onDataArriving);
    connect(reply, &QNetworkReply::downloadProgress, this, &NetworkExchange::onDataArriving);
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) { m_sslErrors += errors; });
    connect(reply, &QNetworkReply::redirected, this, &NetworkExchange::onRedirected);
    connect(reply, &QNetworkReply::finished, this, &NetworkExchange::finish);
    // The client (and with it the reply) may be destroyed while we wait.
    connect(reply, &QObject::destroyed, this, [this] {
        // Once the reply is gone, finish can no longer run, so done() is emitted here. An outcome
        // already set by abortWith is kept; otherwise the exchange counts as cancelled.
        if (m_done) return;
        if (!m_outcomeSet) {
            m_outcome = Outcome::cancelled;
            m_outcomeSet = true;
        }
        m_errorString = QStringLiteral("The HTTP client was closed");
        stopTimers();
        m_done = true;
        emit done();
    });

    if (request.cancelToken) {
        // An already-cancelled token is aborted through the event loop, so done() comes after the
        // constructor returns and its owner can have connected to it.
        if (request.cancelToken->isCancelled()) {
            QMetaObject::invokeMethod(
                this, [this] { abortWith(Outcome::cancelled); }, Qt::QueuedConnection);
        } else {
            connect(request.cancelToken.get(), &CancelToken::cancelled, this,
                    [this] { abortWith(Outcome::cancelled); });
        }
    }
    // A timeout of zero or less starts no timer, leaving that phase unbounded.
    if (m_connectMs > 0) m_connectTimer.start(static_cast<int>(m_connectMs));
    ++g_openExchanges;
}

// The reply is disconnected so the finished() caused by abort no longer reaches this object. It is
// aborted if still running and deleted through the event loop rather than at once.
NetworkExchange::~NetworkExchange() {
    --g_openExchanges;
    if (m_reply) {
        m_reply->disconnect(this);
        if (!m_reply->isFinished()) m_reply->abort();
        m_reply->deleteLater();
    }
}

// An allowed target is confirmed through the reply's redirectAllowed() signal. A refused one has
// its status, reason and headers read now, because collect skips them for blockedRedirect; then it
// is aborted.
void NetworkExchange::onRedirected(const QUrl &target) {
    if (!m_reply || m_done) return;
    if (redirectAllowed(m_origin, target, m_bearer)) {
        emit m_reply->redirectAllowed();
        return;
    }
    m_refusedTarget = target;
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
                   ? std::optional<int>(m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
                   : std::nullopt;
    m_reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    m_headers = {};
    for (const auto &h : m_reply->rawHeaderPairs()) m_headers.add(h.first, h.second);
    abortWith(Outcome::blockedRedirect);
}

// Only the first call leaves connecting, so repeated upload progress does not restart the send
// timer.
void NetworkExchange::onConnected() {
    if (m_phase != Phase::connecting) return;
    m_phase = Phase::sending;
    m_connectTimer.stop();
    if (m_sendMs > 0) m_sendTimer.start(static_cast<int>(m_sendMs));
}

// From either earlier phase, this stops both earlier timers and starts the receive timer once;
// further calls are ignored.
void NetworkExchange::onRequestSent() {
    if (m_phase == Phase::receiving) return;
    m_phase = Phase::receiving;
    m_connectTimer.stop();
    m_sendTimer.stop();
    if (m_receiveMs > 0) m_receiveTimer.start(static_cast<int>(m_receiveMs));
}

void NetworkExchange::onDataArriving() {
    if (m_done) return;
    m_phase = Phase::receiving;
    m_connectTimer.stop();
    m_sendTimer.stop();
    // The receive time-out bounds the silence between two pieces of the answer.
    if (m_receiveMs > 0) m_receiveTimer.start(static_cast<int>(m_receiveMs));
}

void NetworkExchange::onTimer(Outcome which) { abortWith(which); }

void NetworkExchange::stopTimers() {
    m_connectTimer.stop();
    m_sendTimer.stop();
    m_receiveTimer.stop();
}

// The first outcome wins, and calls after done are ignored. abort may run finish synchronously, so
// outcome and timers are settled before it.
void NetworkExchange::abortWith(Outcome outcome) {
    if (m_done || m_outcomeSet) return;
    m_outcome = outcome;
    m_outcomeSet = true;
    stopTimers();
    if (m_reply) m_reply->abort();  // emits finished(), possibly right here
}

// An error string set earlier is kept. For blockedRedirect, the status, reason and headers read in
// onRedirected are left as they are. The body is read only while the reply is still open.
void NetworkExchange::collect() {
    if (!m_reply) return;
    m_networkError = m_reply->error();
    if (m_errorString.isEmpty()) m_errorString = m_reply->errorString();
    m_url = m_reply->url();
    if (m_outcome == Outcome::blockedRedirect) return;  // keep the redirect answer read above
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) m_status = status.toInt();
    m_reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    for (const auto &h : m_reply->rawHeaderPairs()) m_headers.add(h.first, h.second);
    if (m_reply->isOpen()) m_body = m_reply->readAll();
}

// Runs once; any later finished() is ignored.
void NetworkExchange::finish() {
    if (m_done) return;
    stopTimers();
    collect();
    m_done = true;
    emit done();
}
