#pragma once

#include <memory>

#include "data/remote/auth/auth_data_source.h"
#include "data/storage/preference/app_preferences.h"

// Answers like the remote authentication source from fixed payloads, without
// any network traffic: the sign-in, registration and recovery fail for the
// test address (the sign-in also for the test password) and succeed for any
// other, storing the mock tokens. The registration builds it beside the
// remote source, which serves every call.
//
// Its reports never carry a token, a password or a code: those members of a
// body are left out, and no token is ever a report's response.
class AuthMockDataSource : public AuthDataSource {
public:
    explicit AuthMockDataSource(std::shared_ptr<AppPreferences> preferences);

    // The test password or the test address: the blank-field failure (kind
    // serverUndefined, no status). Otherwise the mock tokens, the body's
    // "email" and "password" (absent: empty) are stored; true. A member that
    // is not text throws JsonTypeError.
    QCoro::Task<Result<bool>> requestLogin(BodyMap body) override;
    QCoro::Task<Result<bool>> requestRegistration(BodyMap body) override;
    QCoro::Task<Result<bool>> requestRecoveryPassword(BodyMap body) override;
    // "token" equal to "success": the blank-code failure. Otherwise the mock
    // tokens are stored; true.
    QCoro::Task<Result<bool>> requestConfirmationRecoveryPassword(BodyMap body) override;
    // Stores the mock access token; true.
    QCoro::Task<Result<bool>> requestRefreshToken() override;
    // Clears the current user's data; true.
    QCoro::Task<bool> requestLogout() override;
    // A fixed flag (true) that nothing changes.
    QCoro::Task<bool> fetchIsAuth() override;
    QCoro::Task<Result<bool>> acceptTerms() override;
    // Always false.
    QCoro::Task<Result<bool>> fetchAcceptTerms() override;

private:
    std::shared_ptr<AppPreferences> m_preferences;
};
