/*
 * Runs each HTTP call through the interceptor chain and turns a Qt network exchange into an
 * HttpResponse or a TransportException. request() offers the request to each link's onRequest, and
 * any link may answer or fail it there. If none does, dispatch() sends it and waits for the
 * NetworkExchange to finish. The response then goes through the onResponse steps, and any error
 * goes through the onError steps, where a link may still recover the call.
 */
#include "data/network/http/http_client.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "data/network/http/content_type_interceptor.h"
#include "data/network/http/network_exchange.h"
#include "data/network/http/response_body.h"
#include "shared/time_scale.h"

namespace {

// An exception that escaped an interceptor step becomes a rejection; a step
// that means to fail a call with a RemoteException rejects with a
// TransportException carrying it (see InterceptorStep::reject).
InterceptorStep rejectionFor(std::exception_ptr caught, const HttpRequest &request) {
    // The stored exception is rethrown to recover its dynamic type. A TransportException keeps its
    // own type and response, and any other std::exception keeps its message under type unknown.
    try {
        std::rethrow_exception(caught);
    } catch (const TransportException &e) {
        return InterceptorStep::reject(e);
    } catch (const std::exception &e) {
        return InterceptorStep::reject(
            TransportException(TransportExceptionType::unknown, request, std::nullopt, QString::fromUtf8(e.what())));
    } catch (...) {
        return InterceptorStep::reject(TransportException(TransportExceptionType::unknown, request, std::nullopt,
                                                          QStringLiteral("unknown error")));
    }
}

// A non-empty SSL error list outranks the reply's error code, so a handshake that fails with
// certificate errors reports badCertificate, not connectionError.
TransportExceptionType typeForNetworkError(QNetworkReply::NetworkError error, bool sslErrorsSeen) {
    if (sslErrorsSeen) return TransportExceptionType::badCertificate;
    switch (error) {
        case QNetworkReply::OperationCanceledError:
            return TransportExceptionType::cancel;
        case QNetworkReply::TimeoutError:
            return TransportExceptionType::receiveTimeout;
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
        case QNetworkReply::UnknownProxyError:
            return TransportExceptionType::connectionError;
        default:
            return TransportExceptionType::unknown;
    }
}

// Copies the status, headers and final URL from the exchange. The body is decoded only when
// withBody is set, and that decoding may throw.
HttpResponse responseFrom(const NetworkExchange &exchange, const HttpRequest &request, bool withBody) {
    HttpResponse response;
    response.request = request;
    response.statusCode = exchange.statusCode();
    response.statusMessage = exchange.reasonPhrase();
    response.headers = exchange.headers();
    response.realUri = exchange.url();
    if (withBody) {
        response.rawBody = exchange.body();
        response.data = ResponseBody::decode(exchange.body(), exchange.headers().valueOr("content-type"),
                                             request.settings->responseType);
    }
    return response;
}

// The checks run in a fixed order: a time-out, cancel or blocked-redirect outcome first, then a
// missing status code, then body decoding, then status validity. Only a finished exchange with a
// valid status returns.
HttpResponse completeExchange(const NetworkExchange &exchange, const HttpRequest &request) {
    using Type = TransportExceptionType;
    const HttpSettings &settings = *request.settings;
    switch (exchange.outcome()) {
        case NetworkExchange::Outcome::connectTimeout:
            throw TransportException(Type::connectionTimeout, request, std::nullopt,
                                     QStringLiteral("The connection took longer than %1 ms")
                                         .arg(TimeScale::ms(settings.connectTimeout.count())));
        case NetworkExchange::Outcome::sendTimeout:
            throw TransportException(
                Type::sendTimeout, request, std::nullopt,
                QStringLiteral("Sending took longer than %1 ms").arg(TimeScale::ms(settings.sendTimeout.count())));
        case NetworkExchange::Outcome::receiveTimeout:
            throw TransportException(
                Type::receiveTimeout, request, std::nullopt,
                QStringLiteral("Receiving took longer than %1 ms").arg(TimeScale::ms(settings.receiveTimeout.count())));
        case NetworkExchange::Outcome::cancelled:
            throw TransportException(Type::cancel, request, std::nullopt, QStringLiteral("The request was cancelled"));
        case NetworkExchange::Outcome::blockedRedirect:
            // A blocked redirect still carries the 3xx status and headers, but no body. The query
            // and user info are stripped from the refused target in the message.
            throw TransportException(
                Type::badResponse, request, responseFrom(exchange, request, false),
                QStringLiteral("Redirect to another origin refused: %1")
                    .arg(exchange.refusedRedirectTarget().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
        case NetworkExchange::Outcome::finished:
            break;
    }
    // No status code means that no HTTP answer arrived, so the type comes from the Qt network
    // error and the SSL errors instead.
    if (!exchange.statusCode()) {
        const Type type = typeForNetworkError(exchange.networkError(), !exchange.sslErrors().isEmpty());
        QString message = exchange.errorString();
        for (const auto &e : exchange.sslErrors()) message += QStringLiteral("; ") + e.errorString();
        throw TransportException(type, request, std::nullopt, message);
    }
    HttpResponse response;
    // A body that cannot be decoded fails the call as unknown, and the exception keeps the status
    // and headers in a response without a body.
    try {
        response = responseFrom(exchange, request, true);
    } catch (const std::exception &e) {
        throw TransportException(Type::unknown, request, responseFrom(exchange, request, false),
                                 QStringLiteral("Malformed response body: ") + QString::fromUtf8(e.what()));
    }
    if (!settings.isStatusValid(*response.statusCode)) {
        // Unless the settings ask for it, an error status drops the decoded data from the
        // exception's response, while rawBody stays set.
        if (!settings.receiveDataWhenStatusError) response.data = nullptr;
        const QString message = QStringLiteral("The server answered with status %1").arg(*response.statusCode);
        throw TransportException(Type::badResponse, request, std::move(response), message);
    }
    return response;
}

}  // namespace

// Redirects are off for the whole manager and its transfer timeout is zero. Each request sets its
// own redirect policy, and the manager, as a child object, is deleted with the client.
HttpClient::HttpClient(HttpSettings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_network(new QNetworkAccessManager(this)) {
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network->setTransferTimeout(0);  // our own timers decide
    // This link is added in the constructor, so the content-type step is always the first link,
    // and addInterceptor appends after it.
    m_interceptors.append(std::make_shared<ContentTypeInterceptor>());
}

HttpClient::~HttpClient() = default;

void HttpClient::addInterceptor(std::shared_ptr<Interceptor> interceptor) {
    if (interceptor) m_interceptors.append(std::move(interceptor));
}

QCoro::Task<HttpResponse> HttpClient::request(HttpRequest request) {
    if (!request.settings) request.settings = m_settings;
    // Snapshot: the chain stays alive for this call even if the client goes away.
    const QList<std::shared_ptr<Interceptor>> chain = m_interceptors;
    // self becomes null if the client is destroyed while a request step is suspended. That is
    // checked before dispatch.
    QPointer<HttpClient> self(this);
    std::optional<HttpResponse> response;
    std::optional<TransportException> error;
    // This is cleared when a request step answers the call itself, so that response skips the
    // response steps.
    bool runResponseSteps = true;

    // The request steps run in chain order. The first link that resolves or rejects ends the pass,
    // and later links never see the request.
    for (const auto &link : chain) {
        InterceptorStep step = InterceptorStep::next();
        try {
            step = co_await link->onRequest(request);
        } catch (...) {
            // A step that throws counts as a rejection, so an exception from an interceptor still
            // goes through the error pass.
            step = rejectionFor(std::current_exception(), request);
        }
        if (step.kind() == InterceptorStep::Kind::resolve) {
            response = step.takeResponse();
            runResponseSteps = false;
            break;
        }
        if (step.kind() == InterceptorStep::Kind::reject) {
            error = step.takeError();
            break;
        }
    }

    if (!response && !error) {
        // If the client was destroyed during the request steps, the call fails as cancel and never
        // reaches the network.
        if (!self) {
            error = TransportException(TransportExceptionType::cancel, request, std::nullopt,
                                       QStringLiteral("The HTTP client was closed"));
        } else {
            try {
                // The task first, awaited on its own line (g++ 12: see RestApiClient::request).
                auto sent = self->dispatch(request);
                response = co_await std::move(sent);
            } catch (const TransportException &e) {
                error = e;
            }
        }
    }

    if (response && runResponseSteps) {
        // The response steps also run in chain order. A rejection here discards the response and
        // moves the call to the error pass.
        for (const auto &link : chain) {
            InterceptorStep step = InterceptorStep::next();
            try {
                step = co_await link->onResponse(*response);
            } catch (...) {
                step = rejectionFor(std::current_exception(), request);
            }
            if (step.kind() == InterceptorStep::Kind::resolve) {
                response = step.takeResponse();
                break;
            }
            if (step.kind() == InterceptorStep::Kind::reject) {
                error = step.takeError();
                response.reset();
                break;
            }
        }
    }

    if (error) {
        // In the error pass, the first link that resolves recovers the call with its response, and
        // the first that rejects ends it with its own error. If every link passes, the original
        // error is thrown.
        for (const auto &link : chain) {
            InterceptorStep step = InterceptorStep::next();
            try {
                step = co_await link->onError(*error);
            } catch (...) {
                step = rejectionFor(std::current_exception(), error->request());
            }
            if (step.kind() == InterceptorStep::Kind::resolve) co_return step.takeResponse();
            if (step.kind() == InterceptorStep::Kind::reject) throw step.takeError();
        }
        throw *error;
    }
    co_return std::move(*response);
}

QCoro::Task<HttpResponse> HttpClient::dispatch(HttpRequest request) {
    // A token that is already cancelled fails the call before the URL check or any network work.
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw TransportException(TransportExceptionType::cancel, request, std::nullopt,
                                 QStringLiteral("The request was cancelled"));
    const QUrl url = request.uri();
    const QString scheme = url.scheme().toLower();
    // Only valid http or https URLs that have a host are sent. Anything else fails as unknown
    // before a reply is created.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw TransportException(TransportExceptionType::unknown, request, std::nullopt,
                                 QStringLiteral("Not an http(s) URL"));

    QNetworkRequest wire(url);
    for (const auto &h : request.headers.entries()) wire.setRawHeader(h.first, h.second);
    // Under UserVerifiedRedirectPolicy, Qt waits for each redirect to be allowed, and a refused
    // one ends as blockedRedirect. Under ManualRedirectPolicy, the 3xx reply itself becomes the
    // answer.
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, request.settings->followRedirects
                                                                    ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                                    : QNetworkRequest::ManualRedirectPolicy);
    wire.setMaximumRedirectsAllowed(request.settings->maxRedirects);
    // Like the rest of the client: no cookies are stored or sent.
    wire.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    wire.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The per-request Qt transfer timeout also stays off, so only the client's own timers end a
    // slow request.
    wire.setTransferTimeout(0);

    const QByteArray body = request.body ? ResponseBody::encode(*request.body) : QByteArray();
    QNetworkReply *reply = m_network->sendCustomRequest(wire, request.method, body);
    // The exchange may already be done when it is created, so done is awaited only if it is not.
    // This avoids waiting on a signal that has already been emitted.
    auto exchange = std::make_unique<NetworkExchange>(reply, request);
    if (!exchange->isDone()) co_await qCoro(exchange.get(), &NetworkExchange::done);
    // `this` may be gone by now; only the exchange is used from here on.
    co_return completeExchange(*exchange, request);
}
