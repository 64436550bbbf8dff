/*
 * Renews the access token by logging in again: it reads the stored e-mail and password, posts
 * them, and saves the token it gets back. The client is built once on the base URL that is active
 * at construction, but each request replaces that base URL with the switcher's current one. A
 * failover after construction therefore still reaches the server in use.
 */
#include "data/network/auth/refresh_token_repository_impl.h"

#include "data/network/auth/app_preferences_token_store.h"
#include "data/network/http/http_client_builder.h"
#include "data/network/mappers/json_readers.h"

// m_client's initialiser reads m_switcher, which works only because m_switcher is declared before
// m_client. Reordering those members would dereference m_switcher before it is set.
RefreshTokenRepositoryImpl::RefreshTokenRepositoryImpl(std::shared_ptr<TokenStore> tokenStore,
                                                       std::shared_ptr<ApiBaseUrlSwitcher> switcher)
    : m_tokenStore(std::move(tokenStore)),
      m_switcher(std::move(switcher)),
      m_client(HttpClientBuilder::buildHttpClient(HttpSettings{.baseUrl = m_switcher->activeBaseUrl()})) {}

// Wraps the preferences in an AppPreferencesTokenStore and delegates to the constructor above.
RefreshTokenRepositoryImpl::RefreshTokenRepositoryImpl(std::shared_ptr<AppPreferences> preferences,
                                                       std::shared_ptr<ApiBaseUrlSwitcher> switcher)
    : RefreshTokenRepositoryImpl(std::make_shared<AppPreferencesTokenStore>(std::move(preferences)),
                                 std::move(switcher)) {}

RefreshTokenRepositoryImpl::~RefreshTokenRepositoryImpl() = default;

QCoro::Task<std::optional<QString>> RefreshTokenRepositoryImpl::refreshToken() {
    // Kept alive across the awaits, with its client and store.
    const std::shared_ptr<RefreshTokenRepositoryImpl> self = shared_from_this();
    const std::shared_ptr<TokenStore> store = m_tokenStore;
    const QString email = store->emailUser();
    const QString password = co_await store->passwordUser();
    // An empty password returns nothing without sending any request; the e-mail is not checked.
    if (password.isEmpty()) co_return std::nullopt;

    // This request's own settings: the client's, on the base URL active now.
    HttpSettings settings = self->m_client->settings();
    settings.baseUrl = self->m_switcher->activeBaseUrl();
    HttpRequest login{
        .method = "POST",
        .path = QStringLiteral("/user/login"),
        .body = nlohmann::ordered_json{{"username", email.toStdString()}, {"password", password.toStdString()}},
        .settings = std::move(settings)};
    // Stored before it is awaited: see the note on RestApiClient::request.
    auto sent = self->m_client->request(std::move(login));
    // A transport failure throws here, so nothing is stored.
    const HttpResponse response = co_await std::move(sent);

    // Throws when the answer's data is not a JSON object, naming it "login answer".
    const auto &object = JsonReaders::requireObject(response.data, "login answer");
    const std::optional<QString> token = JsonReaders::readText(object, "token");
    // The result of saving is not checked; the token is returned either way.
    if (token) co_await store->saveAccessToken(*token);
    // An answer without a text "token" stores nothing and yields no value.
    co_return token;
}
