#pragma once

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "data/network/http/http_headers.h"
#include "data/network/http/http_request.h"

// Watches one QNetworkReply from start to end: runs our own connect, send and
// receive timers (through TimeScale), applies the redirect policy, notes
// certificate errors and cancellation, and emits done() exactly once with
// everything read from the reply. Owns the reply from then on.
//
// Phases: connecting lasts until the TLS handshake is done (or body bytes
// go out); sending until the body is written (a request without a body is
// sent with the handshake); receiving bounds each silence of the answer.
// Qt reports no TCP-level progress on plain http, so there a silent server
// runs into the connect time-out.
class NetworkExchange : public QObject {
    Q_OBJECT
public:
    enum class Phase { connecting, sending, receiving };
    enum class Outcome {
        finished,  // the reply finished by itself (with or without a network error)
        connectTimeout,
        sendTimeout,
        receiveTimeout,
        cancelled,        // the request's CancelToken, or the client went away
        blockedRedirect,  // a redirect we refused to follow
    };

    // `request` carries its settings (the client has put them in).
    NetworkExchange(QNetworkReply *reply, const HttpRequest &request);
    ~NetworkExchange() override;

    bool isDone() const { return m_done; }
    Outcome outcome() const { return m_outcome; }
    QNetworkReply::NetworkError networkError() const { return m_networkError; }
    const QString &errorString() const { return m_errorString; }
    const QList<QSslError> &sslErrors() const { return m_sslErrors; }
    std::optional<int> statusCode() const { return m_status; }
    const QString &reasonPhrase() const { return m_reason; }
    const HttpHeaders &headers() const { return m_headers; }
    const QByteArray &body() const { return m_body; }
    const QUrl &url() const { return m_url; }
    const QUrl &refusedRedirectTarget() const { return m_refusedTarget; }

    // True when following `target` from `origin` is allowed: never from https
    // to http, and only within the same origin when the request carries a
    // bearer token.
    static bool redirectAllowed(const QUrl &origin, const QUrl &target, bool carriesBearerToken);

    // Exchanges alive in this process. Qt runs each client's connections on a
    // network thread of its own; a process that ends while one of them is
    // still connecting has that thread set up TLS against a torn-down
    // application, so tests wait for none before they end.
    static int openCount();

signals:
    void done();

private:
    void onRedirected(const QUrl &target);
    void onConnected();
    void onRequestSent();
    void onDataArriving();
    void onTimer(Outcome which);
    void stopTimers();
    void abortWith(Outcome outcome);
    void collect();
    void finish();

    QPointer<QNetworkReply> m_reply;
    QUrl m_origin;
    bool m_bearer = false;
    bool m_hasBody = false;
    qint64 m_connectMs;
    qint64 m_sendMs;
    qint64 m_receiveMs;
    QTimer m_connectTimer;
    QTimer m_sendTimer;
    QTimer m_receiveTimer;
    Phase m_phase = Phase::connecting;
    bool m_done = false;
    Outcome m_outcome = Outcome::finished;
    bool m_outcomeSet = false;
    QNetworkReply::NetworkError m_networkError = QNetworkReply::NoError;
    QString m_errorString;
    QList<QSslError> m_sslErrors;
    std::optional<int> m_status;
    QString m_reason;
    HttpHeaders m_headers;
    QByteArray m_body;
    QUrl m_url;
    QUrl m_refusedTarget;
};
