#include "domain/use_cases/session_use_cases.h"

#include <exception>
#include <utility>

RestoreSessionStateUseCase::RestoreSessionStateUseCase(std::shared_ptr<SessionRepository> sessionRepository,
                                                       std::shared_ptr<AuthRepository> authRepository)
    : m_sessionRepository(std::move(sessionRepository)), m_authRepository(std::move(authRepository)) {}

namespace {
// Holds its own references, so it finishes even when the use case is gone.
QCoro::Task<SessionState> restore(std::shared_ptr<SessionRepository> session, std::shared_ptr<AuthRepository> auth) {
    if (const auto stored = co_await session->fetchState()) co_return *stored;
    const SessionState state = co_await auth->fetchIsAuth() ? SessionState::authenticated : SessionState::unauthorized;
    try {
        co_await session->saveState(state);
    } catch (const std::exception &) {
        // Derived from the token again at the next start; this start goes on.
    }
    co_return state;
}
}  // namespace

QCoro::Task<SessionState> RestoreSessionStateUseCase::execute() const {
    return restore(m_sessionRepository, m_authRepository);
}
