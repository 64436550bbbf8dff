#include "data/network/http/flavor_aware_http_logger.h"

#include "shared/env_constants.h"

FlavorAwareHttpLogger::FlavorAwareHttpLogger(std::shared_ptr<HttpLogInterceptor> logger)
    : m_logger(std::move(logger)) {}

QCoro::Task<InterceptorStep> FlavorAwareHttpLogger::onRequest(RequestOptions &options) {
    const bool enabled = EnvConstants::flavor() == Flavor::develop;
    options.extra.insert(enabledKey, enabled);
    if (enabled) co_return co_await m_logger->onRequest(options);
    co_return InterceptorStep::next();
}

QCoro::Task<InterceptorStep> FlavorAwareHttpLogger::onResponse(HttpResponse &response) {
    if (response.requestOptions.extraFlag(enabledKey)) co_return co_await m_logger->onResponse(response);
    co_return InterceptorStep::next();
}

QCoro::Task<InterceptorStep> FlavorAwareHttpLogger::onError(TransportException &error) {
    if (error.requestOptions().extraFlag(enabledKey)) co_return co_await m_logger->onError(error);
    co_return InterceptorStep::next();
}
