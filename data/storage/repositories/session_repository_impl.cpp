#include "data/storage/repositories/session_repository_impl.h"

#include <stdexcept>

#include "data/storage/preference/app_preferences.h"

SessionRepositoryImpl::SessionRepositoryImpl(std::shared_ptr<AppPreferences> preferences)
    : m_preferences(std::move(preferences)) {}

QCoro::Task<std::optional<SessionState>> SessionRepositoryImpl::fetchState() {
    const auto stored = m_preferences->sessionState();
    if (!stored) co_return std::nullopt;
    co_return sessionStateFromStoredName(*stored);
}

QCoro::Task<void> SessionRepositoryImpl::saveState(SessionState state) {
    auto preferences = m_preferences;
    // A state that is not on disk would be gone at the next start: the caller
    // must not act as if it had been kept.
    if (!co_await preferences->saveSessionState(enumName(state)))
        throw std::runtime_error("The session state was not saved");
}
