#include "data/network/interceptors/access_token_interceptor.h"

AccessTokenInterceptor::AccessTokenInterceptor(std::shared_ptr<TokenStore> tokenStore)
    : m_tokenStore(std::move(tokenStore)) {}

QCoro::Task<InterceptorStep> AccessTokenInterceptor::onRequest(RequestOptions &options) {
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    const QString token = co_await store->accessToken();
    if (!token.isEmpty()) options.headers.set("Authorization", "Bearer " + token.toUtf8());
    co_return InterceptorStep::next();
}
