/*
 * Drives the sign-in flow. Each view action writes its fields' error texts, calls AuthService only
 * when all of them are empty, and on success switches the flow screen, routes and shows a snack
 * bar. The four field texts are bindings on the text controllers, with spaces stripped from the
 * e-mail and the sign-in password. Request coroutines set isLoading, take a QPointer guard before
 * awaiting, and clear isLoading on both the normal and the exception path while the store still
 * exists. Session changes for sign-in and guest entry go through storeSession, which turns a
 * failed write into false plus an error snack bar.
 */
#include "universal_app_tavrinor/app/logic/auth/auth_store.h"

#include <QPointer>

#include "shared/log.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "shared/validators.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"

namespace {

QString withoutSpaces(QString text) { return text.remove(QLatin1Char(' ')); }

QString routeOf(VariationAuthFlowScreen screen) {
    switch (screen) {
        case VariationAuthFlowScreen::login:
            return QStringLiteral("/login");
        case VariationAuthFlowScreen::registration:
            return QStringLiteral("/registration");
        case VariationAuthFlowScreen::recoveryPassword:
            return QStringLiteral("/recovery_password");
        case VariationAuthFlowScreen::enterCode:
            return QStringLiteral("/enter_code");
    }
    // Reached only for a value outside the four handled cases; it falls back to the sign-in route.
    return QStringLiteral("/login");
}

// The "error" entry of the server's error body, when there is one.
std::optional<AuthErrorCode> serverCode(const RemoteExceptionPtr &error) {
    // No exception, no "error" entry, or an entry that is not a string all give nullopt, which
    // callers treat like an unknown code.
    if (!error) return std::nullopt;
    const nlohmann::ordered_json messages = error->generalMessages();
    const auto entry = messages.find("error");
    if (entry == messages.end() || !entry->is_string()) return std::nullopt;
    return authErrorCodeFromCode(QString::fromStdString(entry->get<std::string>()));
}

void showSnackBar(const QString &text, SnackBarType type, int seconds = 3) {
    // When appNavigation() yields nothing, the message is silently dropped.
    if (auto navigation = appNavigation()) navigation->showSnackBar(text, type, seconds);
}

void go(const QString &path) {
    if (auto navigation = appNavigation()) navigation->go(path);
}

}  // namespace

AuthStore::AuthStore(std::shared_ptr<AuthService> authService, std::shared_ptr<SessionService> sessionService,
                     const AppLocalizations &localizations, QObject *parent)
    : QObject(parent),
      m_authService(std::move(authService)),
      m_sessionService(std::move(sessionService)),
      m_localizations(localizations) {
    // Each binding re-evaluates when its controller's text changes, so the text getters follow the
    // fields until disposeControllers takes the bindings away.
    m_emailText.setBinding([this] { return withoutSpaces(m_emailController.bindableText().value()); });
    m_passwordText.setBinding([this] { return withoutSpaces(m_passwordController.bindableText().value()); });
    m_codeText.setBinding([this] { return m_codeController.bindableText().value(); });
    m_newPasswordText.setBinding([this] { return m_newPasswordController.bindableText().value(); });
    // isGuest reads the session service instead of a stored property, so the session's state
    // signal is relayed as isGuestChanged.
    connect(m_sessionService.get(), &SessionService::sessionStateChanged, this, &AuthStore::isGuestChanged);
}

AuthStore::~AuthStore() = default;

bool AuthStore::isGuest() const { return m_sessionService->isGuest(); }

void AuthStore::changeAuthFlow(AppEnums::VariationAuthFlowScreen screen) {
    // Clears the e-mail, password and code errors before the switch; the new-password and consent
    // errors are not among them.
    cleanErrorMessages();
    m_authFlowScreen = screen;
    go(routeOf(screen));
}

void AuthStore::closeAuthFlow() {
    cleanLoginParameters();
    cleanCodeParameters();
    cleanErrorMessages();
    go(QStringLiteral("/home"));
}

bool AuthStore::applyEmailRule() {
    const QString email = emailText();
    // An empty address and a malformed one get the same message; a valid one writes an empty
    // string, which is what the return value tests.
    m_errorMessageEmail = !email.isEmpty() && isValidEmail(email) ? QString() : m_localizations.authInvalidEmail();
    return errorMessageEmail().isEmpty();
}

QCoro::Task<void> AuthStore::verificationLoginParameters() {
    {
        // Both errors are written inside one update group, so observers see them change together
        // when the block ends.
        const PropertyUpdateGroup together;
        applyEmailRule();
        // The sign-in password is only checked for emptiness; format rules apply only to the new
        // password.
        m_errorMessagePassword = passwordText().isEmpty() ? m_localizations.authInvalidPassword() : QString();
    }
    // Both errors are written before this check, so the user sees every failing field at once
    // rather than one at a time.
    if (!errorMessageEmail().isEmpty() || !errorMessagePassword().isEmpty()) co_return;
    auto request = loginUserRequest();
    co_await std::move(request);
}

QString AuthStore::loginFailureText(const RemoteExceptionPtr &error) const {
    // Another code, no code, no body or a transport failure: the general text.
    const std::optional<AuthErrorCode> code = serverCode(error);
    // Comparing an empty optional with an enum value is false, so nullopt falls through every
    // check to the general text.
    if (code == AuthErrorCode::emailInvalid) return m_localizations.authInvalidEmail();
    if (code == AuthErrorCode::invalidCredentials) return m_localizations.authIncorrectLoginOrPassword();
    if (code == AuthErrorCode::userInactive) return m_localizations.authUserNotFound();
    return m_localizations.authSomethingWentWrong();
}

QCoro::Task<void> AuthStore::loginUserRequest() {
    QPointer<AuthStore> self(this);
    m_isLoading = true;
    // Captures only the guard, not this; the message needs the store's texts, so it is skipped
    // once the store is gone.
    auto onError = [self](const RemoteExceptionPtr &error) {
        if (self) showSnackBar(self->loginFailureText(error), SnackBarType::error, 5);
    };
    try {
        // Per AuthService, sign-in shows no message of its own, so this callback is the only
        // failure feedback the user gets.
        auto signingIn = m_authService->requestLogin(emailText(), passwordText(), onError);
        const bool signedIn = co_await std::move(signingIn);
        // Every resumption after an await checks the guard before touching members, since the
        // store may be dropped while a request is pending.
        if (!self) co_return;
        if (signedIn) {
            // The task from setAuthenticated is handed to storeSession, which catches a failed
            // write and reports it.
            auto storing = storeSession(m_sessionService->setAuthenticated());
            const bool stored = co_await std::move(storing);
            if (!self) co_return;
            if (stored) {
                // MainService is looked up at this point from the service locator, not held by the
                // store.
                const auto mainService = serviceLocator().get<MainService>();
                auto refreshing = mainService->fetchIsAuth();
                co_await std::move(refreshing);
                if (!self) co_return;
                mainService->resetNavigation();
                openMainApp();  // the shell, and with it this store, goes
            }
        }
    } catch (...) {
        // On an exception, isLoading is cleared only while the store remains, and the exception is
        // rethrown to whoever awaited this task.
        if (self) m_isLoading = false;
        throw;
    }
    // Reached after success, after failure and after openMainApp alike; after openMainApp the
    // store may already be gone, hence the guard.
    if (self) m_isLoading = false;
}

// The consent message uses the caller's texts, while the e-mail error still comes from the store's
// own texts.
QCoro::Task<void> AuthStore::verificationRegistrationParameters(const AppLocalizations &texts) {
    QPointer<AuthStore> self(this);
    applyEmailRule();
    // The consent error is set here when the box is unticked; in this file only
    // acceptPrivacyPolicy clears it again.
    if (!isAccept()) m_errorMessageIsAccept = texts.authAcceptTerms();
    if (!errorMessageEmail().isEmpty() || !isAccept()) co_return;
    try {
        auto request = registrationUserRequest();
        co_await std::move(request);
    } catch (...) {
        if (self) m_isAccept = false;
        throw;
    }
    if (self) m_isAccept = false;  // unticked after every attempt
}

QCoro::Task<void> AuthStore::registrationUserRequest() {
    QPointer<AuthStore> self(this);
    // The confirmation text is read before the await, while the store is certainly still alive.
    const QString confirmation = m_localizations.authCredentialsSent();
    m_isLoading = true;
    try {
        // A failure shows the request handler's own message ("User already
        // registered", ...).
        auto registering = m_authService->requestRegistration(emailText(), [](const RemoteExceptionPtr &) {});
        const bool registered = co_await std::move(registering);
        if (!self) co_return;
        if (registered) {
            // changeAuthFlow clears the errors and routes to "/login"; the e-mail field keeps its
            // text, so the sign-in view opens with it filled in.
            changeAuthFlow(VariationAuthFlowScreen::login);
            showSnackBar(confirmation, SnackBarType::success);
        }
    } catch (...) {
        if (self) m_isLoading = false;
        throw;
    }
    if (self) m_isLoading = false;
}

void AuthStore::acceptPrivacyPolicy() {
    const PropertyUpdateGroup together;
    // Toggles rather than sets, so each call flips the box; any pending consent error is dropped
    // in the same group.
    m_isAccept = !isAccept();
    m_errorMessageIsAccept = QString();
}

QCoro::Task<void> AuthStore::verificationRecoveryPasswordParameters() {
    // Only the e-mail rule applies; an invalid address stops here before any request is made.
    if (!applyEmailRule()) co_return;
    auto request = recoveryPasswordRequest();
    co_await std::move(request);
}

QCoro::Task<void> AuthStore::recoveryPasswordRequest() {
    QPointer<AuthStore> self(this);
    const QString confirmation = m_localizations.authCodeSent();
    m_isLoading = true;
    try {
        // No error callback is given, so a failure is handled entirely by the handler's defaults.
        auto requesting = m_authService->requestRecoveryPassword(emailText());
        const bool sent = co_await std::move(requesting);
        if (!self) co_return;
        if (sent) {
            // Code entry keeps the e-mail field, and the confirmation request sends that address
            // again.
            changeAuthFlow(VariationAuthFlowScreen::enterCode);
            showSnackBar(confirmation, SnackBarType::success);
        }
    } catch (...) {
        if (self) m_isLoading = false;
        throw;
    }
    if (self) m_isLoading = false;
}

QCoro::Task<void> AuthStore::verificationConfirmationRecoveryPasswordParameters() {
    // The guard is needed because the fields are cleared after the request's await.
    QPointer<AuthStore> self(this);
    {
        const PropertyUpdateGroup together;
        applyEmailRule();
        m_errorMessageCode = codeText().isEmpty() ? m_localizations.authInvalidCode() : QString();
        // The new password must pass isValidPassword, whereas the sign-in password only has to be
        // non-empty.
        m_errorMessageNewPassword =
            isValidPassword(m_newPasswordController.text()) ? QString() : m_localizations.authInvalidPassword();
    }
    if (!errorMessageEmail().isEmpty() || !errorMessageCode().isEmpty() || !errorMessageNewPassword().isEmpty())
        co_return;
    auto request = confirmationRecoveryPasswordRequest();
    const bool updated = co_await std::move(request);
    // The fields are cleared only on success; after a failure the code and new password stay so
    // they can be corrected.
    if (updated && self) {
        m_codeController.clear();
        m_newPasswordController.clear();
    }
}

QCoro::Task<bool> AuthStore::confirmationRecoveryPasswordRequest() {
    QPointer<AuthStore> self(this);
    const QString confirmation = m_localizations.authPasswordUpdated();
    m_isLoading = true;
    // Maps two server codes: an invalid code becomes the code field's error, and a failed reset
    // becomes a snack bar; any other failure shows nothing from here.
    auto onError = [self](const RemoteExceptionPtr &error) {
        if (!self) return;
        const std::optional<AuthErrorCode> code = serverCode(error);
        if (code == AuthErrorCode::passwordResetInvalidCode)
            self->m_errorMessageCode = self->m_localizations.authIncorrectCode();
        else if (code == AuthErrorCode::passwordResetFailed)
            showSnackBar(self->m_localizations.authUserNotFound(), SnackBarType::error, 3);
    };
    // Initialised before the try so that an early guard exit still returns whether the update
    // happened.
    bool updated = false;
    try {
        auto confirming =
            m_authService->requestConfirmationRecoveryPassword(emailText(), codeText(), newPasswordText(), onError);
        updated = co_await std::move(confirming);
        // Returns the result even when the store is gone; the caller applies its own guard before
        // using it.
        if (!self) co_return updated;
        if (updated) {
            changeAuthFlow(VariationAuthFlowScreen::login);
            showSnackBar(confirmation, SnackBarType::success);
        }
    } catch (...) {
        if (self) m_isLoading = false;
        throw;
    }
    if (self) m_isLoading = false;
    co_return updated;
}

QCoro::Task<void> AuthStore::enterGuestMode() {
    QPointer<AuthStore> self(this);
    auto entering = storeSession(m_sessionService->enterGuestMode());
    const bool stored = co_await std::move(entering);
    // Both conditions must hold: a failed write leaves the user in the flow with storeSession's
    // error already shown.
    if (self && stored) openMainApp();
}

QCoro::Task<bool> AuthStore::storeSession(QCoro::Task<void> storing) {
    // The guard is taken before the await because the error snack bar reads the store's texts.
    QPointer<AuthStore> self(this);
    // Only std::exception is caught; anything else propagates to the caller unlogged.
    try {
        co_await std::move(storing);
        co_return true;
    } catch (const std::exception &error) {
        // A session that is not on disk would be gone at the next start, so
        // the user stays on the sign-in screen and may try again.
        Log::w(QString::fromUtf8(error.what()), QStringLiteral("AuthStore"));
    }
    // Reached only after a caught exception, since the success path has already returned true.
    if (self) showSnackBar(self->m_localizations.authSomethingWentWrong(), SnackBarType::error, 5);
    co_return false;
}

void AuthStore::openMainApp() { go(QStringLiteral("/home")); }

void AuthStore::cleanErrorMessages() {
    const PropertyUpdateGroup together;
    m_errorMessageEmail = QString();
    m_errorMessagePassword = QString();
    m_errorMessageCode = QString();
}

void AuthStore::cleanLoginParameters() {
    const PropertyUpdateGroup together;
    m_emailController.clear();
    m_passwordController.clear();
}

void AuthStore::cleanCodeParameters() { m_codeController.clear(); }

void AuthStore::disposeControllers() {
    // Idempotent: a second call returns at once.
    if (m_disposed) return;
    m_disposed = true;
    // takeBinding freezes each text at its last value, so it no longer follows the controller.
    m_emailText.takeBinding();
    m_passwordText.takeBinding();
    m_codeText.takeBinding();
    m_newPasswordText.takeBinding();
    // Removes every connection from the session service to this store, including the
    // isGuestChanged relay.
    m_sessionService->disconnect(this);
}

// The coroutine is started without being awaited, so the view's call returns at once.
void AuthStore::startVerificationLoginParameters() { spawn(verificationLoginParameters()); }

void AuthStore::startVerificationRegistrationParameters() {
    // Passes the texts of the language current at the click, so the consent error follows it while
    // every other message keeps the store's own texts.
    spawn(verificationRegistrationParameters(serviceLocator().get<LocalizationService>()->current()));
}

void AuthStore::startVerificationRecoveryPasswordParameters() { spawn(verificationRecoveryPasswordParameters()); }

void AuthStore::startVerificationConfirmationRecoveryPasswordParameters() {
    spawn(verificationConfirmationRecoveryPasswordParameters());
}

void AuthStore::startEnterGuestMode() { spawn(enterGuestMode()); }

void AuthStore::sendEnterCode() {
    startVerificationConfirmationRecoveryPasswordParameters();
    // The sign-in password is emptied whether or not the check passes; the confirmation request
    // does not read it.
    m_passwordController.clear();
}

void AuthStore::cancelEnterCode() {
    // changeAuthFlow runs before the update group, so its route change happens before the fields
    // are cleared.
    changeAuthFlow(VariationAuthFlowScreen::recoveryPassword);
    const PropertyUpdateGroup together;
    m_codeController.clear();
    m_newPasswordController.clear();
}
