#pragma once

#include <memory>

#include "data/network/auth/token_store.h"
#include "data/storage/preference/app_preferences.h"

// The credentials as the preference store keeps them: the e-mail address in
// the plain part, the password and the access token in the encrypted part.
class AppPreferencesTokenStore : public TokenStore {
public:
    explicit AppPreferencesTokenStore(std::shared_ptr<AppPreferences> preferences)
        : m_preferences(std::move(preferences)) {}

    QString emailUser() const override { return m_preferences->emailUser(); }
    QCoro::Task<QString> passwordUser() override {
        const auto preferences = m_preferences;
        co_return co_await preferences->passwordUser();
    }
    QCoro::Task<QString> accessToken() override {
        const auto preferences = m_preferences;
        co_return co_await preferences->accessToken();
    }
    QCoro::Task<bool> saveAccessToken(QString token) override {
        const auto preferences = m_preferences;
        co_return co_await preferences->saveAccessToken(std::move(token));
    }

private:
    std::shared_ptr<AppPreferences> m_preferences;
};
