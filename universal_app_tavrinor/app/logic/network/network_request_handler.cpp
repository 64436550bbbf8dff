/*
 * Turns a failed backend call into a localised message and acts on it. FailureMessage::of picks
 * the text, the duration and an optional crash reason for each exception kind; a server-defined
 * error's text comes from the server's error map. handleFailure records the reason, starts the
 * log-out for an expired session, shows the snack bar and calls the caller's callback. All snack
 * bars share one process-wide suppression window, so while one is shown every further one is
 * dropped.
 */
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

#include <QTimer>

#include "shared/json_text.h"
#include "shared/log.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/startup/firebase_runtime.h"
#include "universal_app_tavrinor/app/logic/startup/stack_trace.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"

namespace {

const QString kNetworkRequestHandlerTag = QStringLiteral("NetworkRequestHandler");

// A text value of the server's error map; a value of another type (a number,
// a list) counts as absent.
std::optional<QString> serverText(const nlohmann::ordered_json &messages, const char *key) {
    // A missing key and a non-string value both give nothing, e.g. {"detail": 42} has no detail
    // text.
    const auto it = messages.find(key);
    if (it == messages.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// A server text worth showing: an empty or blank one would be an empty snack bar.
std::optional<QString> shownText(const nlohmann::ordered_json &messages, const char *key) {
    std::optional<QString> text = serverText(messages, key);
    // A blank text such as "  " counts as absent, so the next key or the generic error is used.
    if (text && text->trimmed().isEmpty()) return std::nullopt;
    return text;
}

QString serverDefinedText(const nlohmann::ordered_json &messages, const AppLocalizations &texts) {
    const std::optional<QString> code = serverText(messages, "error");
    // Checked in order: the insufficient-balance code, then the user-exists code, then detail,
    // then message, then the generic server error. E.g. {"error":"x","detail":" ","message":"Bad"}
    // gives "Bad".
    if (code == QStringLiteral("amount_gt_balance")) return texts.errorInsufficientBalance();
    if (authErrorCodeFromCode(code) == AuthErrorCode::userExistsEmail) return texts.errorUserAlreadyRegistered();
    if (const auto detail = shownText(messages, "detail")) return *detail;
    if (const auto message = shownText(messages, "message")) return *message;
    return texts.errorServer();
}

// The error-snack-bar time. A generation per window, so a reset (tests) is
// not undone by the timer of an earlier window.
struct Suppression {
    bool active = false;
    quint64 generation = 0;
};

// A function-local static, created on first use and shared by every call in the process.
Suppression &suppression() {
    static Suppression instance;
    return instance;
}

// The texts of the language in effect; English while there is no
// localisation service (a failure before the application block exists).
const AppLocalizations &currentTexts(ServiceLocator &locator) {
    try {
        // A lookup that throws is logged and treated like a missing service, so the English texts
        // are used.
        if (locator.isRegistered<LocalizationService>()) return locator.get<LocalizationService>()->current();
    } catch (const std::exception &e) {
        Log::w(QStringLiteral("No language for an error message, English used: ") + QString::fromUtf8(e.what()),
               kNetworkRequestHandlerTag);
    }
    return localizationsOf(LocaleEnum::en);
}

void startLogOut(ServiceLocator &locator) {
    if (!locator.isRegistered<MainService>()) {
        Log::w(QStringLiteral("Session expired, but there is no main service to clear the credentials"),
               kNetworkRequestHandlerTag);
        return;
    }
    // The log-out is spawned and not awaited; the snack bar is shown right after it starts.
    spawn(locator.get<MainService>()->logOut());
}

void showErrorSnackBar(ServiceLocator &locator, const QString &text, int seconds) {
    Suppression &gate = suppression();
    if (gate.active) return;  // dropped, not queued
    gate.active = true;
    // The generation marks this window. E.g. a snack bar opens generation 1, a reset makes it 2,
    // and a new snack bar makes it 3; when the first timer fires it sees 3, not 1, and leaves the
    // newer window active.
    const quint64 generation = ++gate.generation;
    // Widened to 64 bits before multiplying: 5 seconds becomes 5000 ms, then passes through the
    // time scale.
    QTimer::singleShot(TimeScale::ms(qint64(seconds) * 1000), [generation] {
        if (suppression().generation == generation) suppression().active = false;
    });
    // The window is opened before this check, so its time runs even when nothing can be shown.
    if (locator.isRegistered<NavigationService>())
        locator.get<NavigationService>()->showSnackBar(text, SnackBarType::error, seconds);
    else
        Log::w(QStringLiteral("An error message could not be shown: no navigation service"), kNetworkRequestHandlerTag);
}

}  // namespace

FailureMessage FailureMessage::of(const RemoteException &error, const AppLocalizations &texts) {
    const RemoteExceptionKind kind = error.kind();
    const QString kindText = remoteExceptionKindName(kind);
    switch (kind) {
        case RemoteExceptionKind::noInternet:
            // No internet, a network error and a cancellation carry no crash reason, so they are
            // never recorded.
            return {texts.errorNoInternet(), 5, std::nullopt};
        case RemoteExceptionKind::network:
            return {texts.errorSomethingWentWrong(), 5, std::nullopt};
        case RemoteExceptionKind::serverDefined: {
            const nlohmann::ordered_json messages = error.generalMessages();
            return {serverDefinedText(messages, texts), 5,
                    QStringLiteral("Server error: ") + kindText + QStringLiteral(" / ") + jsonDisplayText(messages)};
        }
        case RemoteExceptionKind::serverUndefined:
            return {texts.errorSomethingWentWrong(), 5, QStringLiteral("Server undefined error")};
        case RemoteExceptionKind::badCertificate:
            return {texts.errorSomethingWentWrong(), 5, QStringLiteral("API: bad certificate")};
        case RemoteExceptionKind::refreshTokenFailed:
            // The expired session is the only kind shown for 3 seconds instead of 5.
            return {texts.errorSessionExpired(), 3, QStringLiteral("Auth: refresh token failed")};
        case RemoteExceptionKind::timeout:
            return {texts.errorTimeout(), 5, QStringLiteral("API: timeout")};
        case RemoteExceptionKind::cancellation:
            return {texts.errorSomethingWentWrong(), 5, std::nullopt};
        case RemoteExceptionKind::unknown:
            // An unknown kind falls through to the final return, which reports the kind's name as
            // the crash reason.
            break;
    }
    return {texts.errorSomethingWentWrong(), 5, QStringLiteral("Unhandled RemoteExceptionKind: ") + kindText};
}

void NetworkRequestHandler::handleFailure(const RemoteExceptionPtr &error, const ErrorCallback &onError,
                                          bool showSnackBarError) {
    // A failure always carries its exception; a missing one is reported as unknown.
    const RemoteExceptionPtr failure = error ? error : RemoteExceptions::unknown();
    ServiceLocator &locator = serviceLocator();
    const FailureMessage message = FailureMessage::of(*failure, currentTexts(locator));
    // Recorded only for kinds whose message carries a crash reason.
    if (message.crashReason)
        FirebaseRuntime::recordError(failure->toString(), currentStackTrace(), message.crashReason);
    if (showSnackBarError) {
        // The log-out depends on showSnackBarError; with the snack bar turned off, an expired
        // session does not log out here.
        if (failure->kind() == RemoteExceptionKind::refreshTokenFailed) startLogOut(locator);
        showErrorSnackBar(locator, message.text, message.seconds);
    }
    // The callback gets the substituted exception too, so it never sees a null one.
    if (onError) onError(failure);
}

bool NetworkRequestHandler::isSuppressingSnackBars() { return suppression().active; }

void NetworkRequestHandler::resetForTesting() {
    suppression().active = false;
    // Raising the generation keeps a pending timer from an earlier window from clearing a window
    // opened after the reset.
    ++suppression().generation;
}
