#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "universal_app_tavrinor/app/logic/auth/auth_service.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/app/logic/enums/app_enums.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class SessionService;

// The sign-in flow's store: the sign-in, registration, password-recovery and
// code-entry views and the guest entry. It holds the flow's four fields (the
// e-mail field is shared by all views), their error texts, the consent box
// and the busy flag; it validates before anything is sent, calls the
// authentication service, confirms, and moves between the flow's routes.
// The sign-in shell creates it with the texts of that moment, which every
// message of the store keeps, and disposes it when the flow is left.
//
// Errors are written on every attempt and a request runs only when all of its
// fields' errors are empty. Each request action holds a guard: the shell is
// dropped on the way to "/home" while the action still has to clear
// isLoading, and a store that is gone is never written to.
class AuthStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sign-in shell provides the authentication store")
    Q_PROPERTY(AppEnums::VariationAuthFlowScreen authFlowScreen READ authFlowScreen NOTIFY authFlowScreenChanged)
    Q_PROPERTY(QString errorMessageEmail READ errorMessageEmail NOTIFY errorMessageEmailChanged)
    Q_PROPERTY(bool isAccept READ isAccept NOTIFY isAcceptChanged)
    Q_PROPERTY(QString errorMessageIsAccept READ errorMessageIsAccept NOTIFY errorMessageIsAcceptChanged)
    Q_PROPERTY(QString errorMessagePassword READ errorMessagePassword NOTIFY errorMessagePasswordChanged)
    Q_PROPERTY(QString errorMessageCode READ errorMessageCode NOTIFY errorMessageCodeChanged)
    Q_PROPERTY(QString errorMessageNewPassword READ errorMessageNewPassword NOTIFY errorMessageNewPasswordChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY isGuestChanged)
    Q_PROPERTY(TextFieldState *emailController READ emailController CONSTANT)
    Q_PROPERTY(TextFieldState *passwordController READ passwordController CONSTANT)
    Q_PROPERTY(TextFieldState *codeController READ codeController CONSTANT)
    Q_PROPERTY(TextFieldState *newPasswordController READ newPasswordController CONSTANT)
public:
    AuthStore(std::shared_ptr<AuthService> authService, std::shared_ptr<SessionService> sessionService,
              const AppLocalizations &localizations, QObject *parent = nullptr);
    ~AuthStore() override;

    VariationAuthFlowScreen authFlowScreen() const { return m_authFlowScreen.value(); }
    // The e-mail and the sign-in password as typed, every space removed.
    QString emailText() const { return m_emailText.value(); }
    QString passwordText() const { return m_passwordText.value(); }
    QString codeText() const { return m_codeText.value(); }
    QString newPasswordText() const { return m_newPasswordText.value(); }
    QString errorMessageEmail() const { return m_errorMessageEmail.value(); }
    bool isAccept() const { return m_isAccept.value(); }
    QString errorMessageIsAccept() const { return m_errorMessageIsAccept.value(); }
    QString errorMessagePassword() const { return m_errorMessagePassword.value(); }
    QString errorMessageCode() const { return m_errorMessageCode.value(); }
    QString errorMessageNewPassword() const { return m_errorMessageNewPassword.value(); }
    bool isLoading() const { return m_isLoading.value(); }
    bool isGuest() const;
    TextFieldState *emailController() { return &m_emailController; }
    TextFieldState *passwordController() { return &m_passwordController; }
    TextFieldState *codeController() { return &m_codeController; }
    TextFieldState *newPasswordController() { return &m_newPasswordController; }
    const AppLocalizations &localizations() const { return m_localizations; }

    // Clears the e-mail, password and code errors, shows the view and goes to its
    // route.
    Q_INVOKABLE void changeAuthFlow(AppEnums::VariationAuthFlowScreen screen);
    // A guest leaves the flow: fields and errors cleared, then "/home".
    Q_INVOKABLE void closeAuthFlow();
    QCoro::Task<void> verificationLoginParameters();
    QCoro::Task<void> loginUserRequest();
    // The consent message comes from `texts`, the caller's.
    QCoro::Task<void> verificationRegistrationParameters(const AppLocalizations &texts);
    QCoro::Task<void> registrationUserRequest();
    Q_INVOKABLE void acceptPrivacyPolicy();
    QCoro::Task<void> verificationRecoveryPasswordParameters();
    QCoro::Task<void> recoveryPasswordRequest();
    QCoro::Task<void> verificationConfirmationRecoveryPasswordParameters();
    QCoro::Task<bool> confirmationRecoveryPasswordRequest();
    QCoro::Task<void> enterGuestMode();
    Q_INVOKABLE void openMainApp();
    Q_INVOKABLE void cleanErrorMessages();
    Q_INVOKABLE void cleanLoginParameters();
    Q_INVOKABLE void cleanCodeParameters();
    void updateLoading(bool isLoading) { m_isLoading = isLoading; }
    void updateEmailErrorMessage(const QString &text) { m_errorMessageEmail = text; }
    void updatePasswordErrorMessage(const QString &text) { m_errorMessagePassword = text; }
    void updateCodeErrorMessage(const QString &text) { m_errorMessageCode = text; }
    void updateNewPasswordErrorMessage(const QString &text) { m_errorMessageNewPassword = text; }
    // Ends the field listeners and the session's notifications.
    void disposeControllers();

    // The views' actions, not awaited; registration in the current language.
    Q_INVOKABLE void startVerificationLoginParameters();
    Q_INVOKABLE void startVerificationRegistrationParameters();
    Q_INVOKABLE void startVerificationRecoveryPasswordParameters();
    Q_INVOKABLE void startVerificationConfirmationRecoveryPasswordParameters();
    Q_INVOKABLE void startEnterGuestMode();
    // Code entry's "Send": the check and the request start, and the sign-in
    // password is emptied at once, whatever the check finds.
    Q_INVOKABLE void sendEnterCode();
    // Code entry's "Cancel": back to the recovery view, the code and the new
    // password emptied.
    Q_INVOKABLE void cancelEnterCode();

signals:
    void authFlowScreenChanged();
    void errorMessageEmailChanged();
    void isAcceptChanged();
    void errorMessageIsAcceptChanged();
    void errorMessagePasswordChanged();
    void errorMessageCodeChanged();
    void errorMessageNewPasswordChanged();
    void isLoadingChanged();
    void isGuestChanged();

private:
    // Writes the e-mail error; true when the e-mail is valid.
    bool applyEmailRule();
    // The message of a failed sign-in, from the server's error code.
    QString loginFailureText(const RemoteExceptionPtr &error) const;
    // Awaits a change of the session state; when it could not be stored, shows
    // the general error (while the store is there) and yields false.
    QCoro::Task<bool> storeSession(QCoro::Task<void> storing);

    std::shared_ptr<AuthService> m_authService;
    std::shared_ptr<SessionService> m_sessionService;
    const AppLocalizations &m_localizations;
    TextFieldState m_emailController;
    TextFieldState m_passwordController;
    TextFieldState m_codeController;
    TextFieldState m_newPasswordController;
    bool m_disposed = false;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AuthStore, VariationAuthFlowScreen, m_authFlowScreen,
                                         VariationAuthFlowScreen::login, &AuthStore::authFlowScreenChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_authFlowScreen);
    QProperty<QString> m_emailText;
    Q_OBJECT_BINDABLE_PROPERTY(AuthStore, QString, m_errorMessageEmail, &AuthStore::errorMessageEmailChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_errorMessageEmail);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AuthStore, bool, m_isAccept, false, &AuthStore::isAcceptChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isAccept);
    Q_OBJECT_BINDABLE_PROPERTY(AuthStore, QString, m_errorMessageIsAccept, &AuthStore::errorMessageIsAcceptChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_errorMessageIsAccept);
    QProperty<QString> m_passwordText;
    Q_OBJECT_BINDABLE_PROPERTY(AuthStore, QString, m_errorMessagePassword, &AuthStore::errorMessagePasswordChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_errorMessagePassword);
    QProperty<QString> m_codeText;
    Q_OBJECT_BINDABLE_PROPERTY(AuthStore, QString, m_errorMessageCode, &AuthStore::errorMessageCodeChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_errorMessageCode);
    QProperty<QString> m_newPasswordText;
    Q_OBJECT_BINDABLE_PROPERTY(AuthStore, QString, m_errorMessageNewPassword,
                               &AuthStore::errorMessageNewPasswordChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_errorMessageNewPassword);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AuthStore, bool, m_isLoading, false, &AuthStore::isLoadingChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isLoading);
};
