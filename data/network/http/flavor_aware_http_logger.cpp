/*
 * Forwards to the wrapped HTTP log only for requests sent in the develop flavor. The decision is
 * made once in onRequest, and the response and error steps read it back from the request.
 */
#include "data/network/http/flavor_aware_http_logger.h"

#include "shared/env_constants.h"

FlavorAwareHttpLogger::FlavorAwareHttpLogger(std::shared_ptr<HttpLogInterceptor> logger)
    : m_logger(std::move(logger)) {}

QCoro::Task<InterceptorStep> FlavorAwareHttpLogger::onRequest(HttpRequest &request) {
    const bool enabled = EnvConstants::flavor() == Flavor::develop;
    // The flag is stored even when it is false, so the later steps follow the decision made at
    // send time, not the current flavor.
    request.extra.insert(enabledKey, enabled);
    if (enabled) co_return co_await m_logger->onRequest(request);
    co_return InterceptorStep::next();
}

QCoro::Task<InterceptorStep> FlavorAwareHttpLogger::onResponse(HttpResponse &response) {
    if (response.request.extraFlag(enabledKey)) co_return co_await m_logger->onResponse(response);
    co_return InterceptorStep::next();
}

QCoro::Task<InterceptorStep> FlavorAwareHttpLogger::onError(TransportException &error) {
    if (error.request().extraFlag(enabledKey)) co_return co_await m_logger->onError(error);
    co_return InterceptorStep::next();
}
