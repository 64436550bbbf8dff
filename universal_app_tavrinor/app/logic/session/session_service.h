#pragma once

#include "domain/entities/session_state.h"

// Owns the session state (unauthorized, guest, authenticated) for the whole run.
class SessionService {
public:
    SessionState sessionState() const { return m_sessionState; }

private:
    SessionState m_sessionState = SessionState::unauthorized;
};
