/*
 * Keeps each request on the switcher's active base URL and recovers from host-level failures by
 * switching URL and repeating the request once. shouldSwitch decides which failures count. onError
 * marks the repetition with retriedKey, so a failure of the repetition itself is passed on rather
 * than repeated again.
 */
#include "data/network/interceptors/domain_failover_interceptor.h"

DomainFailoverInterceptor::DomainFailoverInterceptor(HttpClient *client, std::shared_ptr<ApiBaseUrlSwitcher> switcher)
    : m_client(client), m_switcher(std::move(switcher)) {}

QCoro::Task<InterceptorStep> DomainFailoverInterceptor::onRequest(HttpRequest &request) {
    request.settings->baseUrl = m_switcher->activeBaseUrl();
    co_return InterceptorStep::next();
}

bool DomainFailoverInterceptor::shouldSwitch(const TransportException &error) {
    switch (error.type()) {
        case TransportExceptionType::connectionTimeout:
        case TransportExceptionType::sendTimeout:
        case TransportExceptionType::receiveTimeout:
        case TransportExceptionType::connectionError:
            return true;
        case TransportExceptionType::badResponse: {
            const auto status = error.statusCode();
            if (!status) return false;
            // Example: a badResponse with status 503 or 302 switches, while 500, 404 or a missing
            // status does not.
            return (*status >= 300 && *status <= 399) || *status == 502 || *status == 503 || *status == 504;
        }
        default:
            return false;
    }
}

QCoro::Task<InterceptorStep> DomainFailoverInterceptor::onError(TransportException &error) {
    if (error.request().extraFlag(retriedKey) || !shouldSwitch(error)) co_return InterceptorStep::next();
    const auto nextUrl = m_switcher->switchToNextAfter(error.request().settings->baseUrl);
    // Held as a QPointer, so a destroyed client reads as null and the error passes on unchanged.
    const QPointer<HttpClient> client = m_client;
    if (!nextUrl || !client) co_return InterceptorStep::next();

    HttpRequest repetition = error.request();
    repetition.settings->baseUrl = *nextUrl;
    // Without this flag, a failing repetition would reach onError again and could keep moving to
    // further URLs.
    repetition.extra.insert(retriedKey, true);
    try {
        auto repeated = client->request(std::move(repetition));
        HttpResponse response = co_await std::move(repeated);
        co_return InterceptorStep::resolve(std::move(response));
    } catch (...) {
        // The caller hears about the URL that was active when it asked.
    }
    co_return InterceptorStep::next();
}
