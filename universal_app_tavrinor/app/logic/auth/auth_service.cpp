/*
 * Wraps each authentication use case in a coroutine that answers with a plain bool. Most methods
 * build their request body here, run the use case through NetworkRequestHandler::handle, and turn
 * an empty result into false. The constructor starts the stored-token read without awaiting it,
 * and fetchIsAuth writes m_isAuth only while the service still exists. The refresh and
 * stored-token paths await their use cases directly, without the handler.
 */
#include "universal_app_tavrinor/app/logic/auth/auth_service.h"

#include <QPointer>

#include "shared/log.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"

AuthService::AuthService(std::shared_ptr<AppUseCases> useCases, QObject *parent)
    : QObject(parent), m_useCases(std::move(useCases)) {
    // Spawned, not awaited, so isAuth stays at its default false until the read completes;
    // anything reading it in that window sees false.
    spawn(fetchIsAuth());
}

AuthService::~AuthService() = default;

QCoro::Task<bool> AuthService::requestLogin(QString email, QString password, ErrorCallback onError) {
    const BodyMap body{{"email", email.toStdString()}, {"password", password.toStdString()}, {"p", 1}};
    // Like the confirmation and terms calls, this passes false as the handler's third argument,
    // while registration and recovery leave it at the handler's default.
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->requestLoginUseCase.get(), body] { return useCase->execute(body); }, std::move(onError),
        false);
    // An empty result from the handler becomes false, so callers only ever see true or false.
    co_return (co_await std::move(handling)).value_or(false);
}

QCoro::Task<bool> AuthService::requestRegistration(QString email, ErrorCallback onError) {
    const BodyMap body{{"email", email.toStdString()}, {"p", 1}};
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->requestRegistrationUseCase.get(), body] { return useCase->execute(body); },
        std::move(onError));
    co_return (co_await std::move(handling)).value_or(false);
}

QCoro::Task<bool> AuthService::requestRecoveryPassword(QString email) {
    const BodyMap body{{"email", email.toStdString()}, {"p", 1}};
    // No error callback and no third argument are passed, so the handler runs entirely with its
    // own defaults.
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->requestRecoveryPasswordUseCase.get(), body] { return useCase->execute(body); });
    co_return (co_await std::move(handling)).value_or(false);
}

QCoro::Task<bool> AuthService::requestConfirmationRecoveryPassword(QString email, QString code, QString password,
                                                                   ErrorCallback onError) {
    const BodyMap body{
        {"code", code.toStdString()}, {"email", email.toStdString()}, {"password", password.toStdString()}};
    auto handling =
        NetworkRequestHandler::handle([useCase = m_useCases->requestConfirmationRecoveryPasswordUseCase.get(),
                                       body] { return useCase->execute(body); },
                                      std::move(onError), false);
    co_return (co_await std::move(handling)).value_or(false);
}

// Awaits the Result directly rather than through the handler, so no error callback is involved;
// the log line is the only record of a failure.
QCoro::Task<bool> AuthService::requestRefreshToken() {
    auto refreshing = m_useCases->requestRefreshTokenUseCase->execute();
    const Result<bool> result = co_await std::move(refreshing);
    if (result.isSuccess()) co_return true;
    // The exception's text form carries the kind, the status and the server's
    // messages; never a token.
    Log::e(result.error()->toString(), QStringLiteral("Refresh token failed"));
    co_return false;
}

QCoro::Task<void> AuthService::fetchIsAuth() {
    // The guard is taken before the await because the service may be destroyed while the read is
    // pending, and m_isAuth must not be written then.
    QPointer<AuthService> self(this);
    auto reading = m_useCases->fetchIsAuthUseCase->execute();
    const bool isAuth = co_await std::move(reading);
    // Writing the bindable property notifies isAuthChanged, so bound readers follow the
    // stored-token state.
    if (self) m_isAuth = isAuth;
}

QCoro::Task<bool> AuthService::fetchIsAcceptTerms() {
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->fetchAcceptTermsUseCase.get()] { return useCase->execute(); }, {}, false);
    co_return (co_await std::move(handling)).value_or(false);
}

QCoro::Task<bool> AuthService::acceptTerms() {
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases->acceptTermsUseCase.get()] { return useCase->execute(); }, {}, false);
    co_return (co_await std::move(handling)).value_or(false);
}
