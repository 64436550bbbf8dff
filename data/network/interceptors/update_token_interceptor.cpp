/*
 * Recovers from 401 responses by signing in again and replaying the failed request with the fresh
 * token. onError first checks for stored credentials, then asks the RefreshTokenRepository for a
 * token, then sends a copy of the request through a client that HttpClientBuilder builds for this
 * one call. Any failure along the way ends in refreshFailed.
 */
#include "data/network/interceptors/update_token_interceptor.h"

#include "data/network/auth/app_preferences_token_store.h"
#include "data/network/http/http_client_builder.h"
#include "shared/log.h"

UpdateTokenInterceptor::UpdateTokenInterceptor(std::shared_ptr<TokenStore> tokenStore,
                                               std::shared_ptr<RefreshTokenRepository> refreshTokenRepository)
    : m_tokenStore(std::move(tokenStore)), m_refreshTokenRepository(std::move(refreshTokenRepository)) {}

UpdateTokenInterceptor::UpdateTokenInterceptor(std::shared_ptr<AppPreferences> preferences,
                                               std::shared_ptr<RefreshTokenRepository> refreshTokenRepository)
    : UpdateTokenInterceptor(std::make_shared<AppPreferencesTokenStore>(std::move(preferences)),
                             std::move(refreshTokenRepository)) {}

InterceptorStep UpdateTokenInterceptor::refreshFailed(const TransportException &error) {
    return InterceptorStep::reject(error.request(), RemoteExceptions::refreshTokenFailed(),
                                   QStringLiteral("Signing in again failed"));
}

QCoro::Task<InterceptorStep> UpdateTokenInterceptor::onError(TransportException &error) {
    // Errors without a response, such as time-outs, and statuses other than 401 pass through
    // untouched.
    if (!error.response() || error.statusCode() != 401) co_return InterceptorStep::next();

    // Held locally: both must outlive every await below.
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    const std::shared_ptr<RefreshTokenRepository> refresh = m_refreshTokenRepository;
    // Copied before any await, so the later steps do not depend on the error object.
    const HttpRequest failed = error.request();

    // Both credentials must be present. If either is missing, the call ends with refreshFailed and
    // the repository is never asked for a token.
    const QString email = store->emailUser();
    const QString password = co_await store->passwordUser();
    if (email.isEmpty() || password.isEmpty()) co_return refreshFailed(error);

    try {
        const std::optional<QString> token = co_await refresh->refreshToken();
        if (!token || token->isEmpty()) co_return refreshFailed(error);

        // The same request (method, path, query, body, headers, extra flags)
        // with the new token, on a logging-only client on the same base URL:
        // that client's time-outs and status check, the request's response
        // type and redirect rule, and the body kept on error statuses.
        HttpRequest replay = failed;
        replay.headers.set("Authorization", "Bearer " + token->toUtf8());
        HttpSettings settings;
        settings.baseUrl = failed.settings->baseUrl;
        settings.responseType = failed.settings->responseType;
        settings.followRedirects = failed.settings->followRedirects;
        settings.receiveDataWhenStatusError = true;
        // The copied settings are cleared so they do not travel with the replay; only the fields
        // copied into settings above are carried over.
        replay.settings.reset();

        // The client lives only until this coroutine returns, which happens after the replay has
        // completed.
        const std::unique_ptr<HttpClient> client = HttpClientBuilder::buildHttpClient(std::move(settings));
        auto replayed = client->request(std::move(replay));
        HttpResponse response = co_await std::move(replayed);
        co_return InterceptorStep::resolve(std::move(response));
    } catch (const std::exception &e) {
        Log::w(QStringLiteral("Signing in again did not help: ") + QString::fromUtf8(e.what()), QStringLiteral("Auth"));
    }
    co_return refreshFailed(error);
}
