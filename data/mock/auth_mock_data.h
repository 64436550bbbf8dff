#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// Fixed payloads of the authentication area in the backend's JSON shape, each
// parsed once on first use and never changed. The tokens are made-up values
// in the shape of the real ones; they open nothing.
class AuthMockData {
public:
    // The e-mail address and the password with which the mock sign-in fails.
    static const QString testEmail;
    static const QString testPassword;

    // {"refresh": token, "access": token}.
    static const nlohmann::ordered_json &successLoginJson();
    // {"access": the same access token}.
    static const nlohmann::ordered_json &successRefreshTokenJson();
    // The empty object; both names give the same one.
    static const nlohmann::ordered_json &successRegistrationJson();
    static const nlohmann::ordered_json &successRecoveryPasswordJson();
    // Error bodies as the backend sends them for blank fields.
    static const nlohmann::ordered_json &errorLoginJson();
    static const nlohmann::ordered_json &errorRegistrationJson();
    static const nlohmann::ordered_json &errorRecoveryPasswordJson();
    static const nlohmann::ordered_json &errorVerificationCodeJson();
};
