#include "data/network/http/content_type_interceptor.h"

QCoro::Task<InterceptorStep> ContentTypeInterceptor::onRequest(RequestOptions &options) {
    if (options.data && !options.contentType()) options.setContentType("application/json");
    co_return InterceptorStep::next();
}
