#pragma once

#include <QCoroTask>
#include <memory>

#include "domain/repositories/auth_repository.h"
#include "domain/repositories/session_repository.h"
#include "domain/forwarding_use_case.h"

TAVRINOR_FORWARDING_USE_CASE(SaveSessionStateUseCase, &SessionRepository::saveState)

// The session state at start-up: the stored one when there is one (even guest,
// or authenticated without a token); otherwise authenticated when an access
// token is stored, else unauthorized, and that decision is stored.
class RestoreSessionStateUseCase {
public:
    RestoreSessionStateUseCase(std::shared_ptr<SessionRepository> sessionRepository,
                               std::shared_ptr<AuthRepository> authRepository);

    QCoro::Task<SessionState> execute() const;

private:
    std::shared_ptr<SessionRepository> m_sessionRepository;
    std::shared_ptr<AuthRepository> m_authRepository;
};
