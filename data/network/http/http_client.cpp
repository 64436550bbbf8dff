#include "data/network/http/http_client.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "data/network/http/content_type_interceptor.h"
#include "data/network/http/network_exchange.h"
#include "data/network/http/response_body.h"
#include "data/network/remote_failure.h"
#include "shared/time_scale.h"

namespace {

// An exception that escaped an interceptor step becomes a rejection.
InterceptorStep rejectionFor(std::exception_ptr caught, const RequestOptions &options) {
    try {
        std::rethrow_exception(caught);
    } catch (const TransportException &e) {
        return InterceptorStep::reject(e);
    } catch (const RemoteFailure &e) {
        return InterceptorStep::reject(
            TransportException(TransportExceptionType::unknown, options, std::nullopt, QString(), e.error()));
    } catch (const std::exception &e) {
        return InterceptorStep::reject(
            TransportException(TransportExceptionType::unknown, options, std::nullopt, QString::fromUtf8(e.what())));
    } catch (...) {
        return InterceptorStep::reject(TransportException(TransportExceptionType::unknown, options, std::nullopt,
                                                          QStringLiteral("unknown error")));
    }
}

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

HttpResponse responseFrom(const NetworkExchange &exchange, const RequestOptions &options, bool withBody) {
    HttpResponse response;
    response.requestOptions = options;
    response.statusCode = exchange.statusCode();
    response.statusMessage = exchange.reasonPhrase();
    response.headers = exchange.headers();
    response.realUri = exchange.url();
    if (withBody) {
        response.rawBody = exchange.body();
        response.data =
            ResponseBody::decode(exchange.body(), exchange.headers().valueOr("content-type"), options.responseType);
    }
    return response;
}

HttpResponse completeExchange(const NetworkExchange &exchange, const RequestOptions &options) {
    using Type = TransportExceptionType;
    switch (exchange.outcome()) {
        case NetworkExchange::Outcome::connectTimeout:
            throw TransportException(Type::connectionTimeout, options, std::nullopt,
                                     QStringLiteral("The connection took longer than %1 ms")
                                         .arg(TimeScale::ms(options.connectTimeout.count())));
        case NetworkExchange::Outcome::sendTimeout:
            throw TransportException(
                Type::sendTimeout, options, std::nullopt,
                QStringLiteral("Sending took longer than %1 ms").arg(TimeScale::ms(options.sendTimeout.count())));
        case NetworkExchange::Outcome::receiveTimeout:
            throw TransportException(
                Type::receiveTimeout, options, std::nullopt,
                QStringLiteral("Receiving took longer than %1 ms").arg(TimeScale::ms(options.receiveTimeout.count())));
        case NetworkExchange::Outcome::cancelled:
            throw TransportException(Type::cancel, options, std::nullopt, QStringLiteral("The request was cancelled"));
        case NetworkExchange::Outcome::blockedRedirect:
            throw TransportException(
                Type::badResponse, options, responseFrom(exchange, options, false),
                QStringLiteral("Redirect to another origin refused: %1")
                    .arg(exchange.refusedRedirectTarget().toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
        case NetworkExchange::Outcome::finished:
            break;
    }
    if (!exchange.statusCode()) {
        const Type type = typeForNetworkError(exchange.networkError(), !exchange.sslErrors().isEmpty());
        QString message = exchange.errorString();
        for (const auto &e : exchange.sslErrors()) message += QStringLiteral("; ") + e.errorString();
        throw TransportException(type, options, std::nullopt, message);
    }
    HttpResponse response;
    try {
        response = responseFrom(exchange, options, true);
    } catch (const std::exception &e) {
        throw TransportException(Type::unknown, options, responseFrom(exchange, options, false),
                                 QStringLiteral("Malformed response body: ") + QString::fromUtf8(e.what()));
    }
    if (!options.isStatusValid(*response.statusCode)) {
        if (!options.receiveDataWhenStatusError) response.data = nullptr;
        const QString message = QStringLiteral("The server answered with status %1").arg(*response.statusCode);
        throw TransportException(Type::badResponse, options, std::move(response), message);
    }
    return response;
}

}  // namespace

HttpClient::HttpClient(BaseOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_network(new QNetworkAccessManager(this)) {
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network->setTransferTimeout(0);  // our own timers decide
    m_interceptors.append(std::make_shared<ContentTypeInterceptor>());
}

HttpClient::~HttpClient() = default;

void HttpClient::addInterceptor(std::shared_ptr<Interceptor> interceptor) {
    if (interceptor) m_interceptors.append(std::move(interceptor));
}

QCoro::Task<HttpResponse> HttpClient::request(QString path, QByteArray method,
                                              std::optional<nlohmann::ordered_json> data,
                                              nlohmann::ordered_json queryParameters, Options options,
                                              std::shared_ptr<CancelToken> cancelToken) {
    RequestOptions request =
        composeRequestOptions(m_options, path, method, std::move(data), std::move(queryParameters), options);
    request.cancelToken = std::move(cancelToken);
    co_return co_await fetch(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::fetch(RequestOptions options) {
    // Snapshot: the chain stays alive for this call even if the client goes away.
    const QList<std::shared_ptr<Interceptor>> chain = m_interceptors;
    QPointer<HttpClient> self(this);
    std::optional<HttpResponse> response;
    std::optional<TransportException> error;
    bool runResponseSteps = true;

    for (const auto &link : chain) {
        InterceptorStep step = InterceptorStep::next();
        try {
            step = co_await link->onRequest(options);
        } catch (...) {
            step = rejectionFor(std::current_exception(), options);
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
        if (!self) {
            error = TransportException(TransportExceptionType::cancel, options, std::nullopt,
                                       QStringLiteral("The HTTP client was closed"));
        } else {
            try {
                response = co_await self->dispatch(options);
            } catch (const TransportException &e) {
                error = e;
            }
        }
    }

    if (response && runResponseSteps) {
        for (const auto &link : chain) {
            InterceptorStep step = InterceptorStep::next();
            try {
                step = co_await link->onResponse(*response);
            } catch (...) {
                step = rejectionFor(std::current_exception(), options);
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
        for (const auto &link : chain) {
            InterceptorStep step = InterceptorStep::next();
            try {
                step = co_await link->onError(*error);
            } catch (...) {
                step = rejectionFor(std::current_exception(), error->requestOptions());
            }
            if (step.kind() == InterceptorStep::Kind::resolve) co_return step.takeResponse();
            if (step.kind() == InterceptorStep::Kind::reject) throw step.takeError();
        }
        throw *error;
    }
    co_return std::move(*response);
}

QCoro::Task<HttpResponse> HttpClient::dispatch(RequestOptions options) {
    if (options.cancelToken && options.cancelToken->isCancelled())
        throw TransportException(TransportExceptionType::cancel, options, std::nullopt,
                                 QStringLiteral("The request was cancelled"));
    const QUrl url = options.uri();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw TransportException(TransportExceptionType::unknown, options, std::nullopt,
                                 QStringLiteral("Not an http(s) URL"));

    QNetworkRequest request(url);
    for (const auto &h : options.headers.entries()) request.setRawHeader(h.first, h.second);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, options.followRedirects
                                                                       ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                                       : QNetworkRequest::ManualRedirectPolicy);
    request.setMaximumRedirectsAllowed(options.maxRedirects);
    // Like the rest of the client: no cookies are stored or sent.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(0);

    const QByteArray body = options.data ? ResponseBody::encode(*options.data) : QByteArray();
    QNetworkReply *reply = m_network->sendCustomRequest(request, options.method, body);
    auto exchange = std::make_unique<NetworkExchange>(reply, options);
    if (!exchange->isDone()) co_await qCoro(exchange.get(), &NetworkExchange::done);
    // `this` may be gone by now; only the exchange is used from here on.
    co_return completeExchange(*exchange, options);
}
