/*
 * Adds a bearer token from a TokenStore to outgoing requests; the preferences constructor wraps
 * the preferences in an AppPreferencesTokenStore and delegates to the other constructor.
 */
#include "data/network/interceptors/access_token_interceptor.h"

#include "data/network/auth/app_preferences_token_store.h"

AccessTokenInterceptor::AccessTokenInterceptor(std::shared_ptr<TokenStore> tokenStore)
    : m_tokenStore(std::move(tokenStore)) {}

AccessTokenInterceptor::AccessTokenInterceptor(std::shared_ptr<AppPreferences> preferences)
    : AccessTokenInterceptor(std::make_shared<AppPreferencesTokenStore>(std::move(preferences))) {}

QCoro::Task<InterceptorStep> AccessTokenInterceptor::onRequest(HttpRequest &request) {
    // The local copy keeps the store alive across the await.
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    const QString token = co_await store->accessToken();
    if (!token.isEmpty()) request.headers.set("Authorization", "Bearer " + token.toUtf8());
    co_return InterceptorStep::next();
}
