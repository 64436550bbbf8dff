/*
 * Adapts the AuthDataSource interface to the domain AuthRepository by one-line delegation. There
 * is no coroutine frame of its own, no state beyond the two source pointers, and no mapping of
 * results.
 */
#pragma once

#include <memory>

#include "data/remote/auth/auth_data_source.h"
#include "domain/repositories/auth_repository.h"

// Every operation goes to the remote source and comes back unchanged. The
// mock source is kept because the registration builds it with the
// repository; nothing here calls it.
class AuthRepositoryImpl : public AuthRepository {
public:
    // remote must be non-null, since every method dereferences it; mock is only stored.
    AuthRepositoryImpl(std::shared_ptr<AuthDataSource> remote, std::shared_ptr<AuthDataSource> mock)
        : m_remote(std::move(remote)), m_mock(std::move(mock)) {}

    // The body is moved into the remote call, and the task returned is the remote source's own, so
    // awaiting it runs that work directly.
    QCoro::Task<Result<bool>> requestLogin(BodyMap body) override { return m_remote->requestLogin(std::move(body)); }
    QCoro::Task<Result<bool>> requestRegistration(BodyMap body) override {
        return m_remote->requestRegistration(std::move(body));
    }
    QCoro::Task<Result<bool>> requestRecoveryPassword(BodyMap body) override {
        return m_remote->requestRecoveryPassword(std::move(body));
    }
    QCoro::Task<Result<bool>> requestConfirmationRecoveryPassword(BodyMap body) override {
        return m_remote->requestConfirmationRecoveryPassword(std::move(body));
    }
    QCoro::Task<Result<bool>> requestRefreshToken() override { return m_remote->requestRefreshToken(); }
    // Logout and the sign-in check yield plain bools rather than Results, so their failures reach
    // the caller only as false.
    QCoro::Task<bool> requestLogout() override { return m_remote->requestLogout(); }
    QCoro::Task<bool> fetchIsAuth() override { return m_remote->fetchIsAuth(); }
    QCoro::Task<Result<bool>> acceptTerms() override { return m_remote->acceptTerms(); }
    QCoro::Task<Result<bool>> fetchAcceptTerms() override { return m_remote->fetchAcceptTerms(); }

private:
    std::shared_ptr<AuthDataSource> m_remote;
    std::shared_ptr<AuthDataSource> m_mock;
};
