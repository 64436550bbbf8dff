/*
 * Tests NetworkRequestHandler, which runs a call that returns Result<T>, hands any RemoteException
 * to an onError callback and may show one error snack bar whose content comes from FailureMessage.
 * A table pairs each RemoteExceptionKind and server body with its English and Russian texts, its
 * display seconds and its crash-report reason, and FailureMessage::of is checked against every
 * row. The other tests drive the handler through the fixture's fake clock, snack-bar recorder and
 * crash-reason list. They show that a shown message suppresses further snack bars for its
 * duration, that an expired session logs out once, and that showSnackBarError=false skips both the
 * display and the logout. The handler's suppression state is static, so the test without services
 * resets it before and after it runs.
 */
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app_services_fixture.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"

namespace {

// With no messages the exception carries only its kind; otherwise it gets status 400 and a
// ServerError built from the JSON body.
RemoteExceptionPtr failure(RemoteExceptionKind kind, nlohmann::ordered_json messages = nullptr) {
    if (messages.is_null()) return makeRemoteException(kind);
    return makeRemoteException(kind, 400, ServerError(std::move(messages), 400));
}

// A call that answers at once with `result`.
template <typename T>
auto answering(Result<T> result) {
    // The outer lambda is the call that handle invokes. The inner coroutine takes result as a
    // parameter, so its copy lives in the coroutine frame and not in a lambda that is gone once it
    // has been called.
    return [result] { return [](Result<T> r) -> QCoro::Task<Result<T>> { co_return r; }(result); };
}

// One table row: name labels the trace, kind and messages build the failure, and crashReason is
// nullopt when no report is expected.
struct MessageCase {
    const char *name;
    RemoteExceptionKind kind;
    nlohmann::ordered_json messages;
    QString english;
    QString russian;
    int seconds;
    std::optional<QString> crashReason;
};

const QString kSomethingWrongEn = QStringLiteral("Something went wrong. Please try again!");
const QString kSomethingWrongRu = QStringLiteral("Что-то пошло не так. Попробуйте еще раз");

// A function-local static is built on first call, after the namespace-scope kSomethingWrong
// strings it copies are already initialised.
const std::vector<MessageCase> &messageCases() {
    // The rows show how the text is chosen. An "error" code such as amount_gt_balance wins over
    // detail. Detail wins over message whatever their order. A numeric or blank detail falls back
    // to message if there is one, and otherwise to "Server error". A missing body reports "{}",
    // the same as an empty map. Only refreshTokenFailed lasts 3 seconds, and noInternet, network
    // and cancellation carry no crash reason.
    static const std::vector<MessageCase> cases{
        {"noInternet", RemoteExceptionKind::noInternet, nullptr, "No internet connection",
         "Нет подключения к интернету", 5, std::nullopt},
        {"network", RemoteExceptionKind::network, nullptr, kSomethingWrongEn, kSomethingWrongRu, 5, std::nullopt},
        {"balanceBeatsDetail",
         RemoteExceptionKind::serverDefined,
         {{"error", "amount_gt_balance"}, {"detail", "Top up first"}},
         "Insufficient balance",
         "Недостаточно средств на балансе",
         5,
         "Server error: RemoteExceptionKind.serverDefined / {error: amount_gt_balance, detail: Top up first}"},
        {"userExists",
         RemoteExceptionKind::serverDefined,
         {{"error", "user_exists_email"}, {"detail", "exists"}},
         "User already registered",
         "Пользователь уже зарегистрирован",
         5,
         "Server error: RemoteExceptionKind.serverDefined / {error: user_exists_email, detail: exists}"},
        {"emptyMap", RemoteExceptionKind::serverDefined, nlohmann::ordered_json::object(), "Server error",
         "Ошибка сервера", 5, "Server error: RemoteExceptionKind.serverDefined / {}"},
        {"noBody", RemoteExceptionKind::serverDefined, nullptr, "Server error", "Ошибка сервера", 5,
         "Server error: RemoteExceptionKind.serverDefined / {}"},
        {"detailBeforeMessage",
         RemoteExceptionKind::serverDefined,
         {{"message", "Second"}, {"detail", "First"}},
         "First",
         "First",
         5,
         "Server error: RemoteExceptionKind.serverDefined / {message: Second, detail: First}"},
        {"messageAlone",
         RemoteExceptionKind::serverDefined,
         {{"message", "Only message"}},
         "Only message",
         "Only message",
         5,
         "Server error: RemoteExceptionKind.serverDefined / {message: Only message}"},
        {"numericDetail",
         RemoteExceptionKind::serverDefined,
         {{"detail", 42}},
         "Server error",
         "Ошибка сервера",
         5,
         "Server error: RemoteExceptionKind.serverDefined / {detail: 42}"},
        {"numericDetailThenMessage",
         RemoteExceptionKind::serverDefined,
         {{"detail", 42}, {"message", "Readable"}},
         "Readable",
         "Readable",
         5,
         "Server error: RemoteExceptionKind.serverDefined / {detail: 42, message: Readable}"},
        {"blankDetail",
         RemoteExceptionKind::serverDefined,
         {{"detail", "  "}},
         "Server error",
         "Ошибка сервера",
         5,
         "Server error: RemoteExceptionKind.serverDefined / {detail:   }"},
        {"serverUndefined", RemoteExceptionKind::serverUndefined, nullptr, kSomethingWrongEn, kSomethingWrongRu, 5,
         "Server undefined error"},
        {"badCertificate", RemoteExceptionKind::badCertificate, nullptr, kSomethingWrongEn, kSomethingWrongRu, 5,
         "API: bad certificate"},
        {"refreshTokenFailed", RemoteExceptionKind::refreshTokenFailed, nullptr, "Session expired. Please log in again",
         "Сессия истекла. Войдите заново", 3, "Auth: refresh token failed"},
        {"timeout", RemoteExceptionKind::timeout, nullptr, "Request timed out. Please try again",
         "Превышено время ожидания. Попробуйте еще раз", 5, "API: timeout"},
        {"cancellation", RemoteExceptionKind::cancellation, nullptr, kSomethingWrongEn, kSomethingWrongRu, 5,
         std::nullopt},
        {"unknown", RemoteExceptionKind::unknown, nullptr, kSomethingWrongEn, kSomethingWrongRu, 5,
         "Unhandled RemoteExceptionKind: RemoteExceptionKind.unknown"},
    };
    return cases;
}

// The base fixture supplies the snack-bar recorder, the fake clock through pass, crashReasons and
// the fake auth repository.
class NetworkRequestHandlerTest : public apptest::AppServicesTest {
protected:
    // Runs a failing call through the handler; whether onError saw the failure.
    bool fail(const RemoteExceptionPtr &error, bool showSnackBarError = true) {
        // Starts null; onError stores the exception it receives so that the return value can
        // compare pointers.
        RemoteExceptionPtr seen;
        const auto answer = test::await(NetworkRequestHandler::handle(
            answering(Result<int>(error)), [&seen](const RemoteExceptionPtr &e) { seen = e; }, showSnackBarError));
        // A failed call must give an empty result.
        EXPECT_FALSE(answer.has_value());
        // Pointer identity: onError received this very exception object, not a copy or a different
        // error.
        return seen == error;
    }

    // Logout attempts are read from the fake auth repository's recorded calls.
    QStringList logOutCalls() { return authRepository().calls.filter(QStringLiteral("requestLogout")); }
};

}  // namespace

// Both languages are checked for the text; seconds and crash reason are compared on the English
// result only.
TEST_F(NetworkRequestHandlerTest, EachKindHasItsTextsSecondsAndCrashReason) {
    for (const MessageCase &c : messageCases()) {
        SCOPED_TRACE(c.name);
        const RemoteExceptionPtr error = failure(c.kind, c.messages);
        const FailureMessage english = FailureMessage::of(*error, localizationsOf(LocaleEnum::en));
        const FailureMessage russian = FailureMessage::of(*error, localizationsOf(LocaleEnum::ru));
        EXPECT_EQ(english.text, c.english);
        EXPECT_EQ(russian.text, c.russian);
        EXPECT_EQ(english.seconds, c.seconds);
        EXPECT_EQ(english.crashReason, c.crashReason);
    }
}

TEST_F(NetworkRequestHandlerTest, AFailureShowsItsMessageAndReportsIt) {
    // A timeout shows a 5-second error snack bar and adds "API: timeout" to the crash reasons.
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::timeout)));
    EXPECT_EQ(snackBarsShown(), 1);
    EXPECT_EQ(snackBars().text(), QStringLiteral("Request timed out. Please try again"));
    EXPECT_EQ(snackBars().type(), SnackBarType::error);
    EXPECT_EQ(snackBars().durationInSeconds(), 5);
    EXPECT_EQ(crashReasons, QStringList{QStringLiteral("API: timeout")});

    // Moves the clock 6 s, past the first message's 5-second window, so the next snack bar can
    // show.
    pass(6);
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::noInternet)));
    EXPECT_EQ(snackBarsShown(), 2);
    EXPECT_EQ(snackBars().text(), QStringLiteral("No internet connection"));  // no language applied yet
    EXPECT_EQ(crashReasons.size(), 1);                                        // no internet is not worth a report
}

TEST_F(NetworkRequestHandlerTest, TheTextIsTakenInTheLanguageInEffectAtTheFailure) {
    // Switching to Russian before the failure makes the snack bar Russian; the later switch back
    // to English makes it English again.
    auto switching = get<LocaleService>()->changeLocalization(LocaleEnum::ru);
    test::await(std::move(switching));
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::timeout)));
    EXPECT_EQ(snackBars().text(), QStringLiteral("Превышено время ожидания. Попробуйте еще раз"));

    // Again steps past the 5-second window so the second message is not dropped.
    pass(6);
    switching = get<LocaleService>()->changeLocalization(LocaleEnum::en);
    test::await(std::move(switching));
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::serverDefined, nlohmann::ordered_json::object())));
    EXPECT_EQ(snackBars().text(), QStringLiteral("Server error"));
}

TEST_F(NetworkRequestHandlerTest, WhileOneErrorMessageRunsFurtherOnesAreDropped) {
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::network)));  // 0 s
    pass(1);
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::timeout)));  // 1 s: dropped, onError still called
    EXPECT_EQ(snackBarsShown(), 1);
    EXPECT_EQ(snackBars().text(), kSomethingWrongEn);
    // The network message at 0 s lasts 5 s, so the window is still open at 1 s and closed at 6 s.
    EXPECT_TRUE(NetworkRequestHandler::isSuppressingSnackBars());
    pass(5);
    EXPECT_FALSE(NetworkRequestHandler::isSuppressingSnackBars());
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::timeout)));  // 6 s
    EXPECT_EQ(snackBarsShown(), 2);
    EXPECT_EQ(snackBars().text(), QStringLiteral("Request timed out. Please try again"));
}

TEST_F(NetworkRequestHandlerTest, AnExpiredSessionLogsOutAndSuppressesForThreeSeconds) {
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::refreshTokenFailed)));
    // The logout is polled for, since it may finish after fail has returned.
    EXPECT_TRUE(test::waitUntil([&] { return logOutCalls().size() == 1; }));
    EXPECT_EQ(snackBars().text(), QStringLiteral("Session expired. Please log in again"));
    EXPECT_EQ(snackBars().durationInSeconds(), 3);
    // At 2 s the 3-second window of the session message still drops the network error; at 4 s it
    // shows.
    pass(2);
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::network)));
    EXPECT_EQ(snackBarsShown(), 1);
    pass(2);  // 4 s: the window of the expired session is over
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::network)));
    EXPECT_EQ(snackBarsShown(), 2);
    // Only the first refreshTokenFailed logged out; the network failures did not.
    EXPECT_EQ(logOutCalls().size(), 1);
}

TEST_F(NetworkRequestHandlerTest, WithTheSnackBarOffNothingIsShownNorLoggedOutButOnErrorRuns) {
    // Both calls pass showSnackBarError=false, and onError is still called for each.
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::refreshTokenFailed), false));
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::timeout), false));
    EXPECT_EQ(snackBarsShown(), 0);
    EXPECT_FALSE(NetworkRequestHandler::isSuppressingSnackBars());
    // Half a second gives any pending logout time to run before checking that none happened.
    pass(0.5);
    EXPECT_TRUE(logOutCalls().isEmpty());
    // The crash-report hook still hears of them.
    EXPECT_EQ(crashReasons,
              (QStringList{QStringLiteral("Auth: refresh token failed"), QStringLiteral("API: timeout")}));
    // The flag was untouched: the next failure with a snack bar shows at once.
    EXPECT_TRUE(fail(failure(RemoteExceptionKind::network)));
    EXPECT_EQ(snackBarsShown(), 1);
}

// Called with default options; a success passes the value through and does not call onError.
TEST_F(NetworkRequestHandlerTest, ASuccessYieldsTheValueAndShowsNothing) {
    bool called = false;
    const auto answer = test::await(NetworkRequestHandler::handle(answering(Result<QString>(QStringLiteral("value"))),
                                                                  [&](const RemoteExceptionPtr &) { called = true; }));
    EXPECT_EQ(answer, QStringLiteral("value"));
    EXPECT_FALSE(called);
    EXPECT_EQ(snackBarsShown(), 0);
    EXPECT_TRUE(crashReasons.isEmpty());
}

TEST_F(NetworkRequestHandlerTest, AnExceptionOfTheCallPassesThrough) {
    // co_return makes this lambda a coroutine; the throw shows that the handler lets a thrown
    // exception propagate instead of turning it into a failure.
    auto throwing = []() -> QCoro::Task<Result<int>> {
        throw std::runtime_error("programming error");
        co_return 1;
    };
    EXPECT_THROW(test::await(NetworkRequestHandler::handle(throwing)), std::runtime_error);
    EXPECT_EQ(snackBarsShown(), 0);
}

TEST(NetworkRequestHandlerAlone, WithoutServicesAFailureIsStillHandled) {
    // A plain test with no fixture: it clears the handler's static state and the service locator,
    // so no services, snack bars or auth repository exist.
    NetworkRequestHandler::resetForTesting();
    serviceLocator().reset();
    bool called = false;
    const auto answer = test::await(
        NetworkRequestHandler::handle(answering(Result<int>(failure(RemoteExceptionKind::refreshTokenFailed))),
                                      [&](const RemoteExceptionPtr &) { called = true; }));
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(called);
    // Resets again so this test's suppression state does not carry into other tests.
    NetworkRequestHandler::resetForTesting();
}
