#pragma once

#include <memory>

#include "domain/repositories/session_repository.h"

class AppPreferences;

// The session state, kept in the plain preferences under its stored name; a
// state that could not be written is thrown as std::runtime_error.
class SessionRepositoryImpl : public SessionRepository {
public:
    explicit SessionRepositoryImpl(std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<std::optional<SessionState>> fetchState() override;
    QCoro::Task<void> saveState(SessionState state) override;

private:
    std::shared_ptr<AppPreferences> m_preferences;
};
