#include "data/storage/repositories/session_repository_impl.h"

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
    co_await preferences->saveSessionState(enumName(state));
}
