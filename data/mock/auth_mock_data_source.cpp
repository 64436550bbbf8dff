#include "data/mock/auth_mock_data_source.h"

#include "data/mock/auth_mock_data.h"
#include "data/network/mappers/base_error_response_mapper.h"
#include "data/network/mappers/json_readers.h"
#include "shared/log.h"

namespace {

// The flag fetchIsAuth yields; nothing in the application changes it.
const bool kIsAuth = true;

// Body members a report never shows.
const char *const kSecretKeys[] = {"password", "token", "code", "access", "refresh"};

QString reportedBody(const BodyMap &body) {
    if (!body.is_object()) return QStringLiteral("(not an object)");
    BodyMap shown = body;
    for (const char *key : kSecretKeys) shown.erase(key);
    return QString::fromStdString(shown.dump());
}

QString text(const BodyMap &body, const char *key) { return JsonReaders::readText(body, key).value_or(QString()); }

// A failure built from an error payload as the server would have sent it:
// kind serverUndefined, no status, no cause; its report at error level.
Result<bool> failure(const nlohmann::ordered_json &payload, const QString &description, const QString &method,
                     const BodyMap &body) {
    Log::requestMock(description, true, method, QString::fromStdString(payload.dump()), reportedBody(body));
    return makeRemoteException(RemoteExceptionKind::serverUndefined, std::nullopt,
                               BaseErrorResponseMapper::normalize(payload));
}

void reportSuccess(const QString &description, const QString &method, const std::optional<QString> &body = {}) {
    Log::requestMock(description, false, method, QStringLiteral("true"), body);
}

QString mockToken(const nlohmann::ordered_json &payload, const char *key) {
    return JsonReaders::readText(payload, key).value_or(QString());
}

// The test address fails with `error`; any other succeeds and nothing is stored.
Result<bool> answerForAddress(const BodyMap &body, const nlohmann::ordered_json &error, const QString &description,
                              const QString &method) {
    if (text(body, "email") == AuthMockData::testEmail) return failure(error, description, method, body);
    reportSuccess(description, method, reportedBody(body));
    return true;
}

// The two tokens of the sign-in answer, access first.
QCoro::Task<void> storeLoginTokens(std::shared_ptr<AppPreferences> preferences) {
    const nlohmann::ordered_json &tokens = AuthMockData::successLoginJson();
    auto access = preferences->saveAccessToken(mockToken(tokens, "access"));
    co_await std::move(access);
    auto refresh = preferences->saveRefreshToken(mockToken(tokens, "refresh"));
    co_await std::move(refresh);
}

}  // namespace

AuthMockDataSource::AuthMockDataSource(std::shared_ptr<AppPreferences> preferences)
    : m_preferences(std::move(preferences)) {}

QCoro::Task<Result<bool>> AuthMockDataSource::requestLogin(BodyMap body) {
    const QString description = QStringLiteral("Login user");
    const QString method = QStringLiteral("requestLogin");
    const QString email = text(body, "email");
    const QString password = text(body, "password");
    if (password == AuthMockData::testPassword || email == AuthMockData::testEmail)
        co_return failure(AuthMockData::errorLoginJson(), description, method, body);
    const auto preferences = m_preferences;
    auto tokens = storeLoginTokens(preferences);
    co_await std::move(tokens);
    auto login = preferences->saveLoginInformation(email, password);
    co_await std::move(login);
    reportSuccess(description, method, reportedBody(body));
    co_return true;
}

QCoro::Task<Result<bool>> AuthMockDataSource::requestRegistration(BodyMap body) {
    co_return answerForAddress(body, AuthMockData::errorRegistrationJson(), QStringLiteral("Registration"),
                               QStringLiteral("requestRegistration"));
}

QCoro::Task<Result<bool>> AuthMockDataSource::requestRecoveryPassword(BodyMap body) {
    co_return answerForAddress(body, AuthMockData::errorRecoveryPasswordJson(), QStringLiteral("Recovery password"),
                               QStringLiteral("requestRecoveryPassword"));
}

QCoro::Task<Result<bool>> AuthMockDataSource::requestConfirmationRecoveryPassword(BodyMap body) {
    const QString description = QStringLiteral("Verification code for recovery password");
    const QString method = QStringLiteral("requestConfirmationRecoveryPassword");
    if (text(body, "token") == QLatin1String("success"))
        co_return failure(AuthMockData::errorVerificationCodeJson(), description, method, body);
    const auto preferences = m_preferences;
    auto tokens = storeLoginTokens(preferences);
    co_await std::move(tokens);
    reportSuccess(description, method, reportedBody(body));
    co_return true;
}

QCoro::Task<Result<bool>> AuthMockDataSource::requestRefreshToken() {
    const auto preferences = m_preferences;
    auto access = preferences->saveAccessToken(mockToken(AuthMockData::successRefreshTokenJson(), "access"));
    co_await std::move(access);
    reportSuccess(QStringLiteral("Refresh token"), QStringLiteral("requestRefreshToken"));
    co_return true;
}

QCoro::Task<bool> AuthMockDataSource::requestLogout() {
    const auto preferences = m_preferences;
    auto clearing = preferences->clearCurrentUserData();
    co_await std::move(clearing);
    reportSuccess(QStringLiteral("Logout"), QStringLiteral("requestLogout"));
    co_return true;
}

QCoro::Task<bool> AuthMockDataSource::fetchIsAuth() {
    Log::requestMock(QStringLiteral("Check auth user or no"), false, QStringLiteral("fetchIsAuth"),
                     kIsAuth ? QStringLiteral("true") : QStringLiteral("false"));
    co_return kIsAuth;
}

QCoro::Task<Result<bool>> AuthMockDataSource::acceptTerms() { co_return true; }

QCoro::Task<Result<bool>> AuthMockDataSource::fetchAcceptTerms() { co_return false; }
