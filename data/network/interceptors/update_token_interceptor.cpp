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

TransportException UpdateTokenInterceptor::refreshFailed(const TransportException &error) {
    return TransportException(TransportExceptionType::unknown, error.requestOptions(), std::nullopt,
                              QStringLiteral("Signing in again failed"), RemoteExceptions::refreshTokenFailed());
}

QCoro::Task<InterceptorStep> UpdateTokenInterceptor::onError(TransportException &error) {
    if (!error.response() || error.statusCode() != 401) co_return InterceptorStep::next();

    // Held locally: both must outlive every await below.
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    const std::shared_ptr<RefreshTokenRepository> refresh = m_refreshTokenRepository;
    const RequestOptions failed = error.requestOptions();

    const QString email = store->emailUser();
    const QString password = co_await store->passwordUser();
    if (email.isEmpty() || password.isEmpty()) co_return InterceptorStep::reject(refreshFailed(error));

    try {
        const std::optional<QString> token = co_await refresh->refreshToken();
        if (!token || token->isEmpty()) co_return InterceptorStep::reject(refreshFailed(error));

        Options replay;
        replay.method = failed.method;
        replay.headers = failed.headers;
        replay.headers.set("Authorization", "Bearer " + token->toUtf8());
        replay.responseType = failed.responseType;
        replay.contentType = failed.contentType();
        replay.followRedirects = failed.followRedirects;
        replay.extra = failed.extra;
        replay.receiveDataWhenStatusError = true;

        const std::unique_ptr<HttpClient> client = HttpClientBuilder::buildHttpClient();
        client->options().baseUrl = failed.baseUrl;
        HttpResponse response = co_await client->request(failed.path, failed.method, failed.data,
                                                         failed.queryParameters, replay, failed.cancelToken);
        co_return InterceptorStep::resolve(std::move(response));
    } catch (const std::exception &e) {
        Log::w(QStringLiteral("Signing in again did not help: ") + QString::fromUtf8(e.what()), QStringLiteral("Auth"));
    }
    co_return InterceptorStep::reject(refreshFailed(error));
}
