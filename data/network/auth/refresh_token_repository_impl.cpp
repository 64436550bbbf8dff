#include "data/network/auth/refresh_token_repository_impl.h"

#include "data/network/auth/app_preferences_token_store.h"
#include "data/network/http/http_client_builder.h"
#include "data/network/mappers/json_readers.h"

RefreshTokenRepositoryImpl::RefreshTokenRepositoryImpl(std::shared_ptr<TokenStore> tokenStore,
                                                       std::shared_ptr<ApiBaseUrlSwitcher> switcher)
    : m_tokenStore(std::move(tokenStore)), m_switcher(std::move(switcher)) {
    BaseOptions options;
    options.baseUrl = m_switcher->activeBaseUrl();
    m_client = HttpClientBuilder::buildHttpClient(std::move(options));
}

RefreshTokenRepositoryImpl::RefreshTokenRepositoryImpl(std::shared_ptr<AppPreferences> preferences,
                                                       std::shared_ptr<ApiBaseUrlSwitcher> switcher)
    : RefreshTokenRepositoryImpl(std::make_shared<AppPreferencesTokenStore>(std::move(preferences)),
                                 std::move(switcher)) {}

RefreshTokenRepositoryImpl::~RefreshTokenRepositoryImpl() = default;

QCoro::Task<std::optional<QString>> RefreshTokenRepositoryImpl::refreshToken() {
    // The callers hold this repository for the whole call (see UpdateTokenInterceptor).
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    const QString email = store->emailUser();
    const QString password = co_await store->passwordUser();
    if (password.isEmpty()) co_return std::nullopt;

    m_client->options().baseUrl = m_switcher->activeBaseUrl();
    const nlohmann::ordered_json body = {{"username", email.toStdString()}, {"password", password.toStdString()}};
    // Stored before it is awaited: see the note on RestApiClient::request.
    auto login = m_client->request(QStringLiteral("/user/login"), "POST", body);
    const HttpResponse response = co_await std::move(login);

    const auto &object = JsonReaders::requireObject(response.data, "login answer");
    const std::optional<QString> token = JsonReaders::readText(object, "token");
    if (token) co_await store->saveAccessToken(*token);
    co_return token;
}
