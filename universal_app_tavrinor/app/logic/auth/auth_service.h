#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <memory>

#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class AppUseCases;

// The one door to the backend's and the local store's authentication
// operations: sign in, register, ask for a recovery code, set a new password
// with it, refresh the token pair, whether an access token is stored, and the
// acceptance of the terms. Each answers with a plain value; a failure is a
// false (or nothing), never an exception. One for the whole run.
class AuthService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAuth READ isAuth NOTIFY isAuthChanged BINDABLE bindableIsAuth)
public:
    using ErrorCallback = NetworkRequestHandler::ErrorCallback;

    // Reads whether an access token is stored (not awaited).
    explicit AuthService(std::shared_ptr<AppUseCases> useCases, QObject *parent = nullptr);
    ~AuthService() override;

    bool isAuth() const { return m_isAuth.value(); }
    QBindable<bool> bindableIsAuth() const { return &m_isAuth; }

    // Posts "email", "password" and "p" = 1; the data layer stores the tokens
    // and the credentials. No error message of its own: `onError` decides.
    QCoro::Task<bool> requestLogin(QString email, QString password, ErrorCallback onError = {});
    // The backend mails a login and a password; a failure shows its message.
    QCoro::Task<bool> requestRegistration(QString email, ErrorCallback onError = {});
    // The backend mails a recovery code; a failure shows its message.
    QCoro::Task<bool> requestRecoveryPassword(QString email);
    // The new password with the mailed code; `onError` decides what is shown.
    QCoro::Task<bool> requestConfirmationRecoveryPassword(QString email, QString code, QString password,
                                                          ErrorCallback onError = {});
    // A new token pair; a failure is logged as "Refresh token failed" and
    // shows nothing.
    QCoro::Task<bool> requestRefreshToken();
    // Publishes whether an access token is stored.
    QCoro::Task<void> fetchIsAuth();
    // The stored acceptance of the terms; false when it cannot be read.
    QCoro::Task<bool> fetchIsAcceptTerms();
    // Records the acceptance; false when that failed.
    QCoro::Task<bool> acceptTerms();

signals:
    void isAuthChanged();

private:
    std::shared_ptr<AppUseCases> m_useCases;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AuthService, bool, m_isAuth, false, &AuthService::isAuthChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isAuth);
};
