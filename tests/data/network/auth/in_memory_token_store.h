#pragma once

#include "data/network/auth/token_store.h"

// Credentials held in memory only, for tests.
// Saving an empty token fails and keeps the old one, like the encrypted store.
class InMemoryTokenStore : public TokenStore {
public:
    InMemoryTokenStore(QString email = {}, QString password = {}, QString accessToken = {})
        : m_email(std::move(email)), m_password(std::move(password)), m_accessToken(std::move(accessToken)) {}

    QString emailUser() const override { return m_email; }
    // Copies: QCoro 0.8 moves from an lvalue handed to co_return.
    QCoro::Task<QString> passwordUser() override { co_return QString(m_password); }
    QCoro::Task<QString> accessToken() override { co_return QString(m_accessToken); }
    QCoro::Task<bool> saveAccessToken(QString token) override {
        if (token.isEmpty()) co_return false;
        m_accessToken = std::move(token);
        ++m_saveCount;
        co_return true;
    }

    void setEmail(QString email) { m_email = std::move(email); }
    void setPassword(QString password) { m_password = std::move(password); }
    void setAccessToken(QString token) { m_accessToken = std::move(token); }
    QString storedAccessToken() const { return m_accessToken; }
    int saveCount() const { return m_saveCount; }

private:
    QString m_email;
    QString m_password;
    QString m_accessToken;
    int m_saveCount = 0;
};
