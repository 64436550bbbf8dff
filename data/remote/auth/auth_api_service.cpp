/*
 * Sends the authentication POST requests through the shared client and decodes the two answers
 * that carry tokens. Login and refresh share postForTokens, which turns a null body into nullopt
 * and any other body into AuthResponseData. The remaining calls either drop the body or pass it
 * through.
 */
#include "data/remote/auth/auth_api_service.h"

namespace {
const QString kLogin = QStringLiteral("/auth");
const QString kRegistration = QStringLiteral("/auth/user");
const QString kRecoveryPassword = QStringLiteral("/auth/reset-password-email-code");
const QString kConfirmationRecoveryPassword = QStringLiteral("/auth/reset-password-code");
const QString kToken = QStringLiteral("/auth/token");
}  // namespace

QCoro::Task<std::optional<AuthResponseData>> AuthApiService::postForTokens(QString path, BodyMap body) {
    // The shared_ptr is copied into the coroutine frame, so the client stays alive across the
    // suspension even if this service is destroyed meanwhile.
    const auto client = m_client;
    auto sent = client->request<nlohmann::ordered_json>(RestMethod::post, std::move(path), {.body = std::move(body)});
    const nlohmann::ordered_json answer = co_await std::move(sent);
    if (answer.is_null()) co_return std::nullopt;
    co_return AuthResponseData::fromJson(answer);  // anything but an object is a JsonTypeError
}

QCoro::Task<std::optional<AuthResponseData>> AuthApiService::requestLogin(BodyMap body) {
    return postForTokens(kLogin, std::move(body));
}

QCoro::Task<void> AuthApiService::requestRegistration(BodyMap body) {
    const auto client = m_client;
    auto sent = client->request<nlohmann::ordered_json>(RestMethod::post, kRegistration, {.body = std::move(body)});
    co_await std::move(sent);
}

QCoro::Task<nlohmann::ordered_json> AuthApiService::requestRecoveryPassword(BodyMap body) {
    // Not a coroutine: the client's task is returned directly, so the body is neither awaited nor
    // inspected here.
    return m_client->request<nlohmann::ordered_json>(RestMethod::post, kRecoveryPassword, {.body = std::move(body)});
}

QCoro::Task<nlohmann::ordered_json> AuthApiService::requestConfirmationRecoveryPassword(BodyMap body) {
    return m_client->request<nlohmann::ordered_json>(RestMethod::post, kConfirmationRecoveryPassword,
                                                     {.body = std::move(body)});
}

QCoro::Task<std::optional<AuthResponseData>> AuthApiService::requestRefreshToken(QString refreshToken) {
    // The refresh token goes out as the only field of the body, converted to std::string.
    return postForTokens(kToken, BodyMap{{"token", refreshToken.toStdString()}});
}
