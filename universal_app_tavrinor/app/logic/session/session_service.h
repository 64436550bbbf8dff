#pragma once

#include <QCoroTask>

#include "domain/entities/session_state.h"

// Owns the session state (unauthorized, guest, authenticated) for the whole run.
// The state is not stored yet: the setters publish it at once.
class SessionService {
public:
    SessionState sessionState() const { return m_sessionState; }
    bool isGuest() const { return m_sessionState == SessionState::guest; }
    bool isAuthenticated() const { return m_sessionState == SessionState::authenticated; }
    // Whether the main flow may be entered: signed in, or a guest.
    bool canAccessMainFlow() const { return isAuthenticated() || isGuest(); }

    QCoro::Task<void> setAuthenticated() { return setState(SessionState::authenticated); }
    QCoro::Task<void> setUnauthorized() { return setState(SessionState::unauthorized); }
    QCoro::Task<void> enterGuestMode() { return setState(SessionState::guest); }

private:
    QCoro::Task<void> setState(SessionState state) {
        m_sessionState = state;
        co_return;
    }

    SessionState m_sessionState = SessionState::unauthorized;
};
