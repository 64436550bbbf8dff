#pragma once

#include <QCoroTask>
#include <QString>

// The stored credentials the token interceptors and the silent re-login need.
// Backed by the preference store (the access token and the password live in
// its encrypted part, the e-mail address in the plain part).
class TokenStore {
public:
    virtual ~TokenStore() = default;

    virtual QString emailUser() const = 0;            // empty when none is stored
    virtual QCoro::Task<QString> passwordUser() = 0;  // empty when none is stored
    virtual QCoro::Task<QString> accessToken() = 0;   // empty when none is stored
    virtual QCoro::Task<bool> saveAccessToken(QString token) = 0;
};
