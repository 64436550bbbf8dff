/*
 * Gives body-carrying requests a JSON content type by default, then always passes the request on.
 */
#include "data/network/http/content_type_interceptor.h"

QCoro::Task<InterceptorStep> ContentTypeInterceptor::onRequest(HttpRequest &request) {
    if (request.body && !request.contentType()) request.setContentType("application/json");
    co_return InterceptorStep::next();
}
