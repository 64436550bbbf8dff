#pragma once

#include <QCoroTask>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/network/clients/auth_app_server_api_client.h"
#include "data/remote/auth/auth_response_data.h"
#include "shared/request_maps.h"

// The authentication endpoints, on the authentication client (10 s
// time-outs, no silent re-login). Bodies go out as the caller built them.
class AuthApiService {
public:
    explicit AuthApiService(std::shared_ptr<AuthAppServerApiClient> client) : m_client(std::move(client)) {}

    // POST "/auth" → the tokens; an answer without a body gives none.
    QCoro::Task<std::optional<AuthResponseData>> requestLogin(BodyMap body);
    // POST "/auth/user" (the backend mails a password to the address).
    QCoro::Task<void> requestRegistration(BodyMap body);
    // POST "/auth/reset-password-email-code" → the body as received.
    QCoro::Task<nlohmann::ordered_json> requestRecoveryPassword(BodyMap body);
    // POST "/auth/reset-password-code" → the body as received.
    QCoro::Task<nlohmann::ordered_json> requestConfirmationRecoveryPassword(BodyMap body);
    // POST "/auth/token" {"token": refresh token} → the tokens.
    QCoro::Task<std::optional<AuthResponseData>> requestRefreshToken(QString refreshToken);

private:
    QCoro::Task<std::optional<AuthResponseData>> postForTokens(QString path, BodyMap body);

    std::shared_ptr<AuthAppServerApiClient> m_client;
};
