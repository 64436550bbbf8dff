#pragma once

#include <QCoroTask>

#include "shared/request_maps.h"
#include "shared/result.h"

// Where the authentication repository gets its answers: the backend with the
// locally kept session ("remote"), or fixed payloads ("mock").
class AuthDataSource {
public:
    virtual ~AuthDataSource() = default;

    virtual QCoro::Task<Result<bool>> requestLogin(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> requestRegistration(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> requestRecoveryPassword(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> requestConfirmationRecoveryPassword(BodyMap body) = 0;
    virtual QCoro::Task<Result<bool>> requestRefreshToken() = 0;
    // True once signed out; false when a step failed (what was removed stays removed).
    virtual QCoro::Task<bool> requestLogout() = 0;
    virtual QCoro::Task<bool> fetchIsAuth() = 0;
    virtual QCoro::Task<Result<bool>> acceptTerms() = 0;
    virtual QCoro::Task<Result<bool>> fetchAcceptTerms() = 0;
};
