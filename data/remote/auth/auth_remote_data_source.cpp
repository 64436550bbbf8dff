/*
 * Implements the remote authentication source. Sign-in and token refresh run as local coroutines
 * that call the API service and then write the received tokens to the preferences, and resultOf
 * turns their throws into Result failures. A local storage problem throws SessionStoreError, which
 * resultOf reports as the shared unknown failure because it uses the default RootCause. Logout,
 * the sign-in check and the terms flag touch only the preferences and the database. Each coroutine
 * copies the shared_ptr members it uses into locals or parameters first, so those objects stay
 * alive across suspensions.
 */
#include "data/remote/auth/auth_remote_data_source.h"

#include <optional>
#include <stdexcept>

#include "data/network/mappers/json_readers.h"
#include "data/network/result_of.h"
#include "data/remote/auth/auth_response_data_mapper.h"
#include "shared/log.h"

namespace {

const QString kAuthRemoteDataSourceTag = QStringLiteral("Auth");

// A sign-in or refresh that cannot be completed locally. Its text names the
// step, never a value.
class SessionStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a text field through JsonReaders::readText. When that yields nothing, it throws before any
// request is built, and the message names only the key.
QString credential(const BodyMap &body, const char *key) {
    const std::optional<QString> value = JsonReaders::readText(body, key);
    if (!value) throw SessionStoreError(std::string("the sign-in body has no \"") + key + "\" text");
    return *value;
}

// Stores the received tokens together. A token the answer does not carry
// keeps the stored one (one warning); a received one that cannot be stored
// fails the step, since the next request would go out without it.
QCoro::Task<void> storeTokens(std::shared_ptr<AppPreferences> preferences, AuthResponseModel tokens,
                              QString answerName) {
    // Both save tasks are created before either is awaited. The optionals record which tokens were
    // present, since an empty token means the answer lacked it.
    std::optional<QCoro::Task<bool>> access;
    std::optional<QCoro::Task<bool>> refresh;
    if (!tokens.accessToken.isEmpty()) access.emplace(preferences->saveAccessToken(tokens.accessToken));
    if (!tokens.refreshToken.isEmpty()) refresh.emplace(preferences->saveRefreshToken(tokens.refreshToken));
    // stored starts true, so an absent token is no failure, and each awaited save can only turn it
    // false. Example: if the access save succeeds and the refresh save fails, stored ends false
    // and the throw below fires after any warning.
    bool stored = true;
    if (access) {
        const bool accessStored = co_await std::move(*access);
        stored = stored && accessStored;
    }
    if (refresh) {
        const bool refreshStored = co_await std::move(*refresh);
        stored = stored && refreshStored;
    }
    // Example: on sign-in with only the refresh token missing, the text reads "The sign-in answer
    // carried no refresh token; the stored one is kept".
    if (!access || !refresh) {
        Log::w(QStringLiteral("The %1 answer carried %2; the stored %3 kept")
                   .arg(answerName,
                        !access && !refresh ? QStringLiteral("no tokens")
                        : !access           ? QStringLiteral("no access token")
                                            : QStringLiteral("no refresh token"),
                        !access && !refresh ? QStringLiteral("ones are") : QStringLiteral("one is")),
               kAuthRemoteDataSourceTag);
    }
    if (!stored) throw SessionStoreError("a received token could not be stored");
}

QCoro::Task<bool> signIn(std::shared_ptr<AuthApiService> service, std::shared_ptr<AppPreferences> preferences,
                         BodyMap body) {
    // Checked before anything is sent, so a malformed body stores nothing.
    const QString email = credential(body, "email");
    const QString password = credential(body, "password");

    auto sent = service->requestLogin(std::move(body));
    // A nullopt answer maps to two empty tokens, so storeTokens keeps both stored ones and only
    // warns.
    const std::optional<AuthResponseData> answer = co_await std::move(sent);
    auto tokens = storeTokens(preferences, AuthResponseDataMapper::toModel(answer), QStringLiteral("sign-in"));
    co_await std::move(tokens);
    // The login is saved only after the tokens. A token that could not be stored throws first,
    // leaving the login unsaved.
    auto login = preferences->saveLoginInformation(email, password);
    if (!co_await std::move(login)) throw SessionStoreError("the login could not be stored");
    co_return true;
}

QCoro::Task<bool> refreshTokens(std::shared_ptr<AuthApiService> service, std::shared_ptr<AppPreferences> preferences) {
    auto read = preferences->refreshToken();
    const QString refreshToken = co_await std::move(read);
    auto sent = service->requestRefreshToken(refreshToken);
    const std::optional<AuthResponseData> answer = co_await std::move(sent);
    auto tokens = storeTokens(preferences, AuthResponseDataMapper::toModel(answer), QStringLiteral("token refresh"));
    co_await std::move(tokens);
    co_return true;
}

}  // namespace

AuthRemoteDataSource::AuthRemoteDataSource(std::shared_ptr<AuthApiService> service,
                                           std::shared_ptr<AppPreferences> preferences,
                                           std::shared_ptr<AppDatabase> database)
    : m_service(std::move(service)), m_preferences(std::move(preferences)), m_database(std::move(database)) {}

QCoro::Task<Result<bool>> AuthRemoteDataSource::requestLogin(BodyMap body) {
    // A throw from credential, the request or the storage becomes a failure here; success always
    // carries true.
    return resultOf(signIn(m_service, m_preferences, std::move(body)));
}

QCoro::Task<Result<bool>> AuthRemoteDataSource::requestRegistration(BodyMap body) {
    // The void task needs a zero-argument map, which supplies the true value.
    return resultOf(m_service->requestRegistration(std::move(body)), [] { return true; });
}

QCoro::Task<Result<bool>> AuthRemoteDataSource::requestRecoveryPassword(BodyMap body) {
    // The answer body is discarded; reaching the map at all means the request succeeded.
    return resultOf(m_service->requestRecoveryPassword(std::move(body)), [](nlohmann::ordered_json) { return true; });
}

QCoro::Task<Result<bool>> AuthRemoteDataSource::requestConfirmationRecoveryPassword(BodyMap body) {
    return resultOf(m_service->requestConfirmationRecoveryPassword(std::move(body)),
                    [](nlohmann::ordered_json) { return true; });
}

QCoro::Task<Result<bool>> AuthRemoteDataSource::requestRefreshToken() {
    const auto preferences = m_preferences;
    auto refreshed = resultOf(refreshTokens(m_service, preferences));
    // The whole refresh is awaited before the check. A failure while storing arrives as kind
    // unknown and therefore clears nothing.
    Result<bool> result = co_await std::move(refreshed);
    // Refused with an error body: the tokens are no good any more.
    if (result.isFailure() && result.error()->kind() == RemoteExceptionKind::serverDefined) {
        auto clearing = preferences->clearCurrentUserData();  // on its own line: g++ 12 and a throwing co_await
        co_await std::move(clearing);
    }
    // The failure is yielded unchanged after the clearing, so the caller still sees the server's
    // error.
    co_return result;
}

QCoro::Task<bool> AuthRemoteDataSource::requestLogout() {
    const auto preferences = m_preferences;
    const auto database = m_database;
    try {
        // The database is cleared first. If this throws a std::exception, the preferences are left
        // untouched and false is returned.
        database->deleteAllProxyTypes();
        auto clearing = preferences->clearCurrentUserData();
        co_await std::move(clearing);
        auto removal = preferences->removePasswordUser();
        // Only a confirmed password removal counts as signed out. A false result falls through to
        // the warning and false, with the tokens already cleared.
        if (co_await std::move(removal)) co_return true;
        Log::w(QStringLiteral("Signing out could not remove the stored password"), kAuthRemoteDataSourceTag);
    } catch (const std::exception &e) {
        Log::w(QStringLiteral("Signing out failed: ") + QString::fromUtf8(e.what()), kAuthRemoteDataSourceTag);
    }
    co_return false;
}

QCoro::Task<bool> AuthRemoteDataSource::fetchIsAuth() {
    const auto preferences = m_preferences;
    auto read = preferences->accessToken();
    const QString token = co_await std::move(read);
    // Signed in means only that a non-empty access token is stored; whether it is still valid is
    // not checked.
    co_return !token.isEmpty();
}

QCoro::Task<Result<bool>> AuthRemoteDataSource::acceptTerms() {
    // The write's own result is not looked at: the terms count as accepted.
    return resultOf(m_preferences->saveIsAcceptTerms(), [](bool) { return true; });
}

QCoro::Task<Result<bool>> AuthRemoteDataSource::fetchAcceptTerms() {
    // The flag is read synchronously and always wrapped as a success; the coroutine only adapts it
    // to the Task interface.
    co_return Result<bool>::success(m_preferences->isAcceptTerms());
}
