#pragma once

#include <QCoroTask>
#include <optional>

#include "domain/entities/session_state.h"

// The stored session state. Failures are thrown.
class SessionRepository {
public:
    virtual ~SessionRepository() = default;

    virtual QCoro::Task<std::optional<SessionState>> fetchState() = 0;
    virtual QCoro::Task<void> saveState(SessionState state) = 0;
};
