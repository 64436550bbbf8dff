#pragma once

#include <QCoroTask>

#include "shared/request_maps.h"
#include "shared/result.h"

// Signing in, registration, password recovery, tokens and the terms flag.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<Result<bool>> requestLogin(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> requestRegistration(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> requestRecoveryPassword(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> requestConfirmationRecoveryPassword(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> requestRefreshToken() = 0;
    virtual QCoro::Task<bool> requestLogout() = 0;
    // True when a non-empty access token is stored.
    virtual QCoro::Task<bool> fetchIsAuth() = 0;
    virtual QCoro::Task<Result<bool>> acceptTerms() = 0;
    virtual QCoro::Task<Result<bool>> fetchAcceptTerms() = 0;
};
