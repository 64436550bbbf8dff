#pragma once

#include <memory>

#include "data/remote/auth/auth_api_service.h"
#include "data/remote/auth/auth_data_source.h"
#include "data/storage/database/app_database.h"
#include "data/storage/preference/app_preferences.h"

// The backend's authentication endpoints and the local side of the session:
// the tokens and the login after a sign-in, whether a user is signed in, the
// terms flag, and what signing out removes. Holds no state of its own; every
// operation keeps what it uses alive until it ends.
class AuthRemoteDataSource : public AuthDataSource {
public:
    AuthRemoteDataSource(std::shared_ptr<AuthApiService> service, std::shared_ptr<AppPreferences> preferences,
                         std::shared_ptr<AppDatabase> database);

    // The body must carry "email" and "password" as text, or nothing is sent.
    // Both received tokens and the password are stored encrypted, the e-mail
    // in plain; a received token or the login that cannot be stored fails the
    // sign-in (kind unknown). An answer without tokens keeps the stored ones.
    QCoro::Task<Result<bool>> requestLogin(BodyMap body) override;
    QCoro::Task<Result<bool>> requestRegistration(BodyMap body) override;
    QCoro::Task<Result<bool>> requestRecoveryPassword(BodyMap body) override;
    QCoro::Task<Result<bool>> requestConfirmationRecoveryPassword(BodyMap body) override;
    // Sends the stored refresh token and stores the new pair. When the server
    // refuses with an error body, the signed-in user's tokens are removed
    // before the failure is yielded; other failures remove nothing.
    QCoro::Task<Result<bool>> requestRefreshToken() override;
    // Removes every stored protocol choice, the user's tokens and selection,
    // and the stored password (so no silent re-login signs the user in
    // again); the e-mail address stays. Nothing is sent.
    QCoro::Task<bool> requestLogout() override;
    QCoro::Task<bool> fetchIsAuth() override;
    QCoro::Task<Result<bool>> acceptTerms() override;
    QCoro::Task<Result<bool>> fetchAcceptTerms() override;

private:
    std::shared_ptr<AuthApiService> m_service;
    std::shared_ptr<AppPreferences> m_preferences;
    std::shared_ptr<AppDatabase> m_database;
};
