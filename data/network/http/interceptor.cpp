/*
 * Default hooks: each returns next() without touching its argument, so a subclass overrides only
 * what it needs.
 */
#include "data/network/http/interceptor.h"

QCoro::Task<InterceptorStep> Interceptor::onRequest(HttpRequest &) { co_return InterceptorStep::next(); }

QCoro::Task<InterceptorStep> Interceptor::onResponse(HttpResponse &) { co_return InterceptorStep::next(); }

QCoro::Task<InterceptorStep> Interceptor::onError(TransportException &) { co_return InterceptorStep::next(); }
