/*
 * Keeps the session state and derives from it whether the main flow is open; the use-case bundle
 * is built lazily, on the first restore or change.
 */
#include "universal_app_tavrinor/app/logic/session/session_service.h"

#include <QPointer>

#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"

SessionService::SessionService(UseCasesProvider useCases, QObject *parent)
    : QObject(parent), m_provideUseCases(std::move(useCases)) {
    // Bound once here: canAccessMainFlow follows every later change of m_sessionState with no
    // manual update.
    m_canAccessMainFlow.setBinding([this] {
        const SessionState state = m_sessionState.value();
        return state == SessionState::authenticated || state == SessionState::guest;
    });
}

SessionService::~SessionService() = default;

const AppUseCases &SessionService::useCases() {
    // The provider is called only while m_useCases is empty, so a provider that returns a bundle
    // runs once.
    if (!m_useCases) m_useCases = m_provideUseCases();
    return *m_useCases;
}

QCoro::Task<SessionState> SessionService::restore() {
    QPointer<SessionService> self(this);
    auto restoring = useCases().restoreSessionStateUseCase->execute();
    const SessionState state = co_await std::move(restoring);
    // The state is yielded even when the service was destroyed during the read.
    if (self) m_sessionState = state;
    co_return state;
}

QCoro::Task<void> SessionService::setAuthenticated() { return setState(SessionState::authenticated); }
QCoro::Task<void> SessionService::setUnauthorized() { return setState(SessionState::unauthorized); }
QCoro::Task<void> SessionService::enterGuestMode() { return setState(SessionState::guest); }

QCoro::Task<void> SessionService::setState(SessionState state) {
    QPointer<SessionService> self(this);
    auto saving = useCases().saveSessionStateUseCase->execute(state);
    co_await std::move(saving);
    if (self) m_sessionState = state;
}
