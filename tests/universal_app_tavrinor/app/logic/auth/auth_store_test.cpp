/*
 * Tests AuthStore, the state behind the login, registration, recovery and code-entry views,
 * against scripted fakes. ScriptedAuthRepository records each request, answers it with a result
 * the test sets, and can be paused by name through holds. JournalingSessionRepository writes each
 * saved state to a journal that signal hooks also write to, so the order of effects after a
 * sign-in can be checked. The fixture installs these fakes, builds a router over the six auth
 * routes guarded by the session service, creates the store and opens /login. The cases cover input
 * trimming and validation, the mapping of server codes to snack bars or field errors, screen
 * changes after each action, and stores destroyed while a request is pending.
 */
#include "universal_app_tavrinor/app/logic/auth/auth_store.h"

#include <gtest/gtest.h>

#include <deque>

#include "domain/fakes/fake_repositories.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/auth/auth_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace storetest {
namespace {

// The sign-in backend: each request answers what the test put in (success by
// default) and is held while the test holds its name ("requestLogin", ...).
class ScriptedAuthRepository : public DomainFakes::FakeAuthRepository {
public:
    // failure is cleared so that registration and recovery, which answer through answer(), succeed
    // by default; login and confirmation return their own results instead.
    explicit ScriptedAuthRepository(Holds &holds) : m_holds(holds) { failure = nullptr; }

    Result<bool> login = true;
    Result<bool> confirmation = true;

    // The call is recorded before the hold, so callsOf sees a request even while it is paused;
    // only a successful true answer sets hasToken, which fetchIsAuth then reports.
    QCoro::Task<Result<bool>> requestLogin(BodyMap b) override {
        record("requestLogin", b);
        // Without a hold on this name the wait ends at once; with one, the coroutine is suspended
        // here until the test releases the name.
        auto held = m_holds.pass(QStringLiteral("requestLogin"));
        co_await std::move(held);
        if (login.isSuccess() && login.value()) hasToken = true;
        co_return login;
    }
    QCoro::Task<Result<bool>> requestRegistration(BodyMap b) override {
        record("requestRegistration", b);
        auto held = m_holds.pass(QStringLiteral("requestRegistration"));
        co_await std::move(held);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> requestRecoveryPassword(BodyMap b) override {
        record("requestRecoveryPassword", b);
        auto held = m_holds.pass(QStringLiteral("requestRecoveryPassword"));
        co_await std::move(held);
        co_return answer(true);
    }
    QCoro::Task<Result<bool>> requestConfirmationRecoveryPassword(BodyMap b) override {
        record("requestConfirmationRecoveryPassword", b);
        auto held = m_holds.pass(QStringLiteral("requestConfirmationRecoveryPassword"));
        co_await std::move(held);
        co_return confirmation;
    }
    // Never held: it records the call and reports hasToken directly.
    QCoro::Task<bool> fetchIsAuth() override {
        record("fetchIsAuth");
        co_return hasToken;
    }

    // Matches the bare name or the name followed by a space and its body, so "requestLogin" finds
    // 'requestLogin {"email":...}' but not a longer name that merely begins with "requestLogin".
    QStringList callsOf(const QString &operation) const {
        QStringList found;
        for (const QString &call : calls)
            if (call == operation || call.startsWith(operation + QLatin1Char(' '))) found.append(call);
        return found;
    }

private:
    Holds &m_holds;
};

// The session store, writing into the test's journal of steps.
class JournalingSessionRepository : public DomainFakes::FakeSessionRepository {
public:
    JournalingSessionRepository(QStringList &journal, Holds &holds) : m_journal(journal), m_holds(holds) {}
    // The hold comes before the journal entry, so a held save leaves no trace until it is
    // released. The entry is written even when the save then throws, which is why the
    // unsaved-session test expects exactly one step. stored changes only on success.
    QCoro::Task<void> saveState(SessionState state) override {
        auto held = m_holds.pass(QStringLiteral("saveState"));
        co_await std::move(held);
        m_journal.append(QStringLiteral("saveState ") + enumName(state));
        if (failSaves) throw std::runtime_error("The session state was not saved");
        stored = state;
    }

private:
    QStringList &m_journal;
    Holds &m_holds;
};

// A failure whose body carries `code` as its "error" entry.
RemoteExceptionPtr serverCode(const char *code) {
    return makeRemoteException(RemoteExceptionKind::serverDefined, 400,
                               ServerError(nlohmann::ordered_json{{"error", code}}));
}

class AuthStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Both fakes are installed before SessionService is fetched and before the store is made,
        // so everything built afterwards uses them.
        backend = replace<AuthRepository>(std::make_shared<ScriptedAuthRepository>(holds));
        session = replace<SessionRepository>(std::make_shared<JournalingSessionRepository>(journal, holds));
        auto sessionService = get<SessionService>();
        // Only the six screens the auth flow moves between; the guard is the session's
        // canAccessMainFlow, so /home opens after a sign-in or a guest entry.
        router = std::make_unique<Router>(
            std::vector<RouteNode>{RouteNode::route("/splash", "SplashScreen"), RouteNode::route("/login", "LoginView"),
                                   RouteNode::route("/registration", "RegistrationView"),
                                   RouteNode::route("/recovery_password", "RecoveryPasswordView"),
                                   RouteNode::route("/enter_code", "EnterCodeView"),
                                   RouteNode::route("/home", "HomeScreen")},
            [sessionService] { return sessionService->canAccessMainFlow(); });
        navigation().setRouter(router.get());
        store = makeStore();
        router->go("/login");
    }
    void TearDown() override {
        store.reset();
        StoreTest::TearDown();
        router.reset();
    }

    std::unique_ptr<AuthStore> makeStore() {
        return std::make_unique<AuthStore>(get<AuthService>(), get<SessionService>(), AppLocalizations::english());
    }
    // Goes through the field's setText as a user edit would, so the store's text handling (such as
    // space stripping) applies.
    void type(TextFieldState *field, const QString &text) { field->setText(text); }

    std::shared_ptr<ScriptedAuthRepository> backend;
    QStringList journal;
    std::shared_ptr<JournalingSessionRepository> session;
    std::unique_ptr<Router> router;
    std::unique_ptr<AuthStore> store;
};

// With both fields empty, both errors are set and validation stops before any request is made.
TEST_F(AuthStoreTest, AnEmptyEmailAndPasswordGiveBothErrorsAndNoRequest) {
    test::await(store->verificationLoginParameters());
    EXPECT_EQ(store->errorMessageEmail(), "Invalid email");
    EXPECT_EQ(store->errorMessagePassword(), "Invalid password");
    EXPECT_TRUE(backend->callsOf("requestLogin").isEmpty());
    EXPECT_FALSE(store->isLoading());
}

TEST_F(AuthStoreTest, InnerSpacesLeaveTheEmailAndTheSignInPasswordOnly) {
    type(store->emailController(), " us er@exam ple.com ");
    type(store->passwordController(), "Pass word 1");
    type(store->codeController(), " 12 34");
    type(store->newPasswordController(), "New Pass1");
    EXPECT_EQ(store->emailText(), "user@example.com");
    EXPECT_EQ(store->passwordText(), "Password1");
    EXPECT_EQ(store->codeText(), " 12 34");
    EXPECT_EQ(store->newPasswordText(), "New Pass1");
    test::await(store->verificationLoginParameters());
    EXPECT_EQ(backend->callsOf("requestLogin"),
              QStringList{R"(requestLogin {"email":"user@example.com","password":"Password1","p":1})"});
}

TEST_F(AuthStoreTest, ASignInStoresTheSessionRefreshesTheMainStateAndGoesHome) {
    type(store->emailController(), "user@example.com");
    type(store->passwordController(), "secret");
    const auto main = get<MainService>();
    // The root name is set away from "/" beforehand, so the rootName check at the end shows that
    // the sign-in resets it; the connections hang off a local context and end with the test.
    main->updateRootName(2);
    settle();
    QObject context;
    QObject::connect(main.get(), &MainService::isAuthChanged, &context,
                     [&] { journal.append(QStringLiteral("isAuth ") + (main->isAuth() ? "true" : "false")); });
    QObject::connect(main.get(), &MainService::selectedIndexChanged, &context,
                     [&] { journal.append(QStringLiteral("tab %1").arg(main->selectedIndex())); });
    QObject::connect(router.get(), &Router::locationChanged, &context,
                     [&](const QString &location) { journal.append(QStringLiteral("go ") + location); });
    // Holding the login pauses the action mid-request, which is the only point at which isLoading
    // can be seen as true.
    holds.hold("requestLogin");
    auto signingIn = store->verificationLoginParameters();
    EXPECT_TRUE(store->isLoading());
    holds.release("requestLogin");
    test::await(std::move(signingIn));

    // Order of effects: the session is saved first, then MainService's isAuth becomes true, then
    // the tab goes to 0, and only then does the router move to /home.
    EXPECT_EQ(journal, (QStringList{"saveState authenticated", "isAuth true", "tab 0", "go /home"}));
    EXPECT_EQ(get<SessionService>()->sessionState(), SessionState::authenticated);
    EXPECT_EQ(main->rootName(), "/");
    EXPECT_EQ(router->currentLocation(), "/home");
    EXPECT_FALSE(store->isLoading());
    EXPECT_TRUE(snackBars.empty());
}

// One parameter set: name labels the instance, failure builds a fresh exception for each run, and
// text is the expected snack-bar message.
struct LoginFailureCase {
    const char *name;
    std::function<RemoteExceptionPtr()> failure;
    QString text;
};

class LoginFailureTest : public AuthStoreTest, public ::testing::WithParamInterface<LoginFailureCase> {};

// Any login failure gives exactly one error snack bar lasting 5 seconds. The field errors stay
// empty, the session stays unauthorized, the route stays /login, and the typed email is kept.
TEST_P(LoginFailureTest, TheServerCodeBecomesASnackBarForFiveSeconds) {
    backend->login = GetParam().failure();
    type(store->emailController(), "user@example.com");
    type(store->passwordController(), "secret");
    test::await(store->verificationLoginParameters());
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{GetParam().text, "error", 5}}));
    EXPECT_TRUE(store->errorMessageEmail().isEmpty()) << "the field errors are not touched";
    EXPECT_TRUE(store->errorMessagePassword().isEmpty());
    EXPECT_EQ(get<SessionService>()->sessionState(), SessionState::unauthorized);
    EXPECT_EQ(router->currentLocation(), "/login");
    EXPECT_FALSE(store->isLoading());
    EXPECT_EQ(store->emailController()->text(), "user@example.com");
}

// Three server codes each have their own message; any other code, a 500 without a body and a
// transport timeout all fall back to the general message.
const LoginFailureCase loginFailures[] = {
    {"EmailInvalid", [] { return serverCode("email_invalid"); }, "Invalid email"},
    {"InvalidCredentials", [] { return serverCode("invalid_credentials"); }, "Incorrect login or password"},
    {"UserInactive", [] { return serverCode("user_inactive"); }, "User not found"},
    {"AnotherCode", [] { return serverCode("password_reset_failed"); }, "Something went wrong. Please try again!"},
    {"NoBody", [] { return makeRemoteException(RemoteExceptionKind::serverDefined, 500); },
     "Something went wrong. Please try again!"},
    {"TransportFailure", [] { return makeRemoteException(RemoteExceptionKind::timeout); },
     "Something went wrong. Please try again!"},
};
// The case's name becomes the test-instance suffix, for example
// Codes/LoginFailureTest.TheServerCodeBecomesASnackBarForFiveSeconds/NoBody.
INSTANTIATE_TEST_SUITE_P(Codes, LoginFailureTest, ::testing::ValuesIn(loginFailures),
                         [](const auto &info) { return std::string(info.param.name); });

// Without consent, the call sets the consent error in the localizations passed to it and sends
// nothing. A failed attempt sends one request, unticks consent and shows the handler's message. A
// successful attempt also unticks, switches to the login flow at /login and shows a 3-second
// success snack bar.
TEST_F(AuthStoreTest, RegistrationNeedsTheConsentAndUnticksItAfterEveryAttempt) {
    type(store->emailController(), "new@example.com");
    test::await(store->verificationRegistrationParameters(AppLocalizations::russian()));
    EXPECT_EQ(store->errorMessageIsAccept(), "Примите условия") << "the caller's texts";
    EXPECT_TRUE(backend->callsOf("requestRegistration").isEmpty());
    store->acceptPrivacyPolicy();
    EXPECT_TRUE(store->isAccept());
    EXPECT_TRUE(store->errorMessageIsAccept().isEmpty());

    backend->failure = serverCode("user_exists_email");
    test::await(store->verificationRegistrationParameters(AppLocalizations::english()));
    EXPECT_EQ(backend->callsOf("requestRegistration"),
              QStringList{R"(requestRegistration {"email":"new@example.com","p":1})"});
    EXPECT_FALSE(store->isAccept()) << "unticked after a failed attempt";
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"User already registered", "error", 5}}))
        << "the request handler's own message";
    // The first snack bar is closed so the success message can be shown next and checked with
    // back().
    navigation().snackBars()->close();

    backend->failure = nullptr;
    store->acceptPrivacyPolicy();
    store->changeAuthFlow(VariationAuthFlowScreen::registration);
    test::await(store->verificationRegistrationParameters(AppLocalizations::english()));
    EXPECT_FALSE(store->isAccept()) << "and after a successful one";
    EXPECT_EQ(store->authFlowScreen(), VariationAuthFlowScreen::login);
    EXPECT_EQ(router->currentLocation(), "/login");
    ASSERT_FALSE(snackBars.empty());
    EXPECT_EQ(snackBars.back(), (ShownSnackBar{"Your login and password have been sent to your email!", "success", 3}));
}

struct NewPasswordCase {
    const char *name;
    QString password;
    bool valid;
};

class NewPasswordTest : public AuthStoreTest, public ::testing::WithParamInterface<NewPasswordCase> {};

// The cases fix the boundary by example. "abcdefgh" has no capital or digit, "Abcdef1" has only
// seven characters, and "Abcd efg1" has a space despite having a capital, a lower-case letter and
// a digit, so all three fail. Only "Abcdefg1" passes and sends the request.
TEST_P(NewPasswordTest, TheNewPasswordMustBeStrong) {
    type(store->emailController(), "user@example.com");
    type(store->codeController(), "1234");
    type(store->newPasswordController(), GetParam().password);
    test::await(store->verificationConfirmationRecoveryPasswordParameters());
    EXPECT_EQ(store->errorMessageNewPassword(), GetParam().valid ? QString() : QStringLiteral("Invalid password"));
    EXPECT_EQ(backend->callsOf("requestConfirmationRecoveryPassword").size(), GetParam().valid ? 1 : 0);
}

const NewPasswordCase newPasswords[] = {
    {"EightLowerCaseLetters", "abcdefgh", false},
    {"UpperLowerAndDigit", "Abcdefg1", true},
    {"TooShort", "Abcdef1", false},
    {"WithASpace", "Abcd efg1", false},
};
INSTANTIATE_TEST_SUITE_P(Passwords, NewPasswordTest, ::testing::ValuesIn(newPasswords),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AuthStoreTest, AnInvalidCodeIsShownUnderTheFieldAndTheTextsStay) {
    // An invalid code is reported under the code field rather than in a snack bar, and neither
    // typed text is cleared.
    backend->confirmation = serverCode("password_reset_invalid_code");
    type(store->emailController(), "user@example.com");
    type(store->codeController(), "9999");
    type(store->newPasswordController(), "Abcdefg1");
    test::await(store->verificationConfirmationRecoveryPasswordParameters());
    EXPECT_EQ(store->errorMessageCode(), "Incorrect code");
    EXPECT_EQ(store->codeController()->text(), "9999");
    EXPECT_EQ(store->newPasswordController()->text(), "Abcdefg1");
    EXPECT_TRUE(snackBars.empty());
    EXPECT_FALSE(store->isLoading());
}

TEST_F(AuthStoreTest, AFailedResetSaysUserNotFoundForThreeSeconds) {
    // During confirmation, "password_reset_failed" means "User not found" for 3 seconds, whereas
    // the same code at sign-in gives the general 5-second message (the AnotherCode case).
    backend->confirmation = serverCode("password_reset_failed");
    type(store->emailController(), "user@example.com");
    type(store->codeController(), "1234");
    type(store->newPasswordController(), "Abcdefg1");
    test::await(store->verificationConfirmationRecoveryPasswordParameters());
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"User not found", "error", 3}}));
    EXPECT_TRUE(store->errorMessageCode().isEmpty());
}

// A successful confirmation sends code, email and new password, empties the two code-entry fields,
// returns to the login flow and shows a 3-second success message.
TEST_F(AuthStoreTest, AnUpdatedPasswordClearsTheCodeFieldsAndReturnsToSignIn) {
    type(store->emailController(), "user@example.com");
    type(store->codeController(), "1234");
    type(store->newPasswordController(), "Abcdefg1");
    store->changeAuthFlow(VariationAuthFlowScreen::enterCode);
    test::await(store->verificationConfirmationRecoveryPasswordParameters());
    EXPECT_EQ(
        backend->callsOf("requestConfirmationRecoveryPassword"),
        QStringList{
            R"(requestConfirmationRecoveryPassword {"code":"1234","email":"user@example.com","password":"Abcdefg1"})"});
    EXPECT_TRUE(store->codeController()->text().isEmpty());
    EXPECT_TRUE(store->newPasswordController()->text().isEmpty());
    EXPECT_EQ(store->authFlowScreen(), VariationAuthFlowScreen::login);
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Password updated!", "success", 3}}));
}

// Three failed validations fill the errors, and the password error is set by hand. Moving to
// recovery clears the email, password and code errors but keeps the new-password and consent
// errors; the consent error is the English text from the last validation.
TEST_F(AuthStoreTest, SwitchingViewsKeepsTheNewPasswordAndConsentErrors) {
    test::await(store->verificationConfirmationRecoveryPasswordParameters());
    test::await(store->verificationRegistrationParameters(AppLocalizations::english()));
    store->updatePasswordErrorMessage("x");
    ASSERT_FALSE(store->errorMessageEmail().isEmpty());
    ASSERT_FALSE(store->errorMessageCode().isEmpty());
    store->changeAuthFlow(VariationAuthFlowScreen::recoveryPassword);
    EXPECT_EQ(router->currentLocation(), "/recovery_password");
    EXPECT_TRUE(store->errorMessageEmail().isEmpty());
    EXPECT_TRUE(store->errorMessagePassword().isEmpty());
    EXPECT_TRUE(store->errorMessageCode().isEmpty());
    EXPECT_EQ(store->errorMessageNewPassword(), "Invalid password");
    EXPECT_EQ(store->errorMessageIsAccept(), "Accept the terms");
}

TEST_F(AuthStoreTest, RecoveryAsksForTheCodeAndMovesToCodeEntry) {
    // "bad" fails the email check, so no request is sent. A valid email sends one request,
    // switches to enterCode at /enter_code, and keeps the email because the views share one field.
    type(store->emailController(), "bad");
    test::await(store->verificationRecoveryPasswordParameters());
    EXPECT_TRUE(backend->callsOf("requestRecoveryPassword").isEmpty());
    type(store->emailController(), "user@example.com");
    test::await(store->verificationRecoveryPasswordParameters());
    EXPECT_EQ(backend->callsOf("requestRecoveryPassword"),
              QStringList{R"(requestRecoveryPassword {"email":"user@example.com","p":1})"});
    EXPECT_EQ(store->authFlowScreen(), VariationAuthFlowScreen::enterCode);
    EXPECT_EQ(router->currentLocation(), "/enter_code");
    EXPECT_EQ(store->emailController()->text(), "user@example.com") << "the e-mail field is shared";
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"A code has been sent to your email!", "success", 3}}));
}

TEST_F(AuthStoreTest, AGuestEntersAndLeavesTheFlowAgainWithEmptyFields) {
    // Guest entry reaches /home through the session guard. closeAuthFlow then empties the texts
    // and errors without moving the router.
    test::await(store->enterGuestMode());
    EXPECT_TRUE(store->isGuest());
    EXPECT_EQ(router->currentLocation(), "/home");
    type(store->emailController(), "user@example.com");
    type(store->passwordController(), "pw");
    type(store->codeController(), "12");
    store->updateEmailErrorMessage("e");
    store->closeAuthFlow();
    EXPECT_TRUE(store->emailText().isEmpty());
    EXPECT_TRUE(store->passwordController()->text().isEmpty());
    EXPECT_TRUE(store->codeText().isEmpty());
    EXPECT_TRUE(store->errorMessageEmail().isEmpty());
    EXPECT_EQ(router->currentLocation(), "/home");
}

// A session that cannot be stored would be gone at the next start: the user
// stays on the sign-in screen with the general error, free to try again.
TEST_F(AuthStoreTest, ASessionThatCannotBeStoredKeepsTheUserOnSignIn) {
    // Both sign-in and guest entry run with failing saves. In each case the journal holds only the
    // save attempt, so the isAuth change, the tab change and the navigation never happened. The
    // snack bar is closed and the recorded list cleared before the next entry.
    session->failSaves = true;
    type(store->emailController(), "user@example.com");
    type(store->passwordController(), "secret");
    // Held as std::function so both entry paths run through the same loop of checks.
    const std::function<QCoro::Task<void>()> entries[] = {
        [this] { return store->verificationLoginParameters(); },
        [this] { return store->enterGuestMode(); },
    };
    for (const auto &enter : entries) {
        journal.clear();
        test::await(enter());
        EXPECT_EQ(journal.size(), 1);  // the attempt to store, and nothing after it
        EXPECT_EQ(get<SessionService>()->sessionState(), SessionState::unauthorized);
        EXPECT_EQ(router->currentLocation(), "/login");
        EXPECT_FALSE(store->isLoading());
        EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Something went wrong. Please try again!", "error", 5}}));
        EXPECT_EQ(store->emailController()->text(), "user@example.com");
        navigation().snackBars()->close();
        snackBars.clear();
    }
}

// Checked by the sanitizer run (scripts/checks/sanitizers.sh): the sign-in shell
// can go while a sign-in is pending, and it does go on the way to "/home"
// while the sign-in still has to clear its busy flag; the store is then left
// alone.
TEST_F(AuthStoreTest, AStoreDroppedDuringSignInIsLeftAlone) {
    type(store->emailController(), "user@example.com");
    type(store->passwordController(), "secret");
    holds.hold("requestLogin");
    auto signingIn = store->verificationLoginParameters();
    // The store is destroyed while the login is paused; once released, the action finishes without
    // touching it, with no navigation and no snack bar.
    store.reset();
    holds.release("requestLogin");
    test::await(std::move(signingIn));
    EXPECT_EQ(router->currentLocation(), "/login");
    EXPECT_TRUE(snackBars.empty());
}

TEST_F(AuthStoreTest, AStoreDroppedOnTheWayHomeIsLeftAlone) {
    type(store->emailController(), "user@example.com");
    type(store->passwordController(), "secret");
    // The sign-in shell lets its store go as soon as "/home" replaces its pages.
    QObject context;
    // The store is destroyed inside the navigation that the sign-in itself triggers, and the
    // sign-in still completes: the store is gone, the route is /home and the session is
    // authenticated.
    QObject::connect(router.get(), &Router::locationChanged, &context, [this](const QString &location) {
        if (location == QStringLiteral("/home")) store.reset();
    });
    test::await(store->verificationLoginParameters());
    EXPECT_EQ(store, nullptr);
    EXPECT_EQ(router->currentLocation(), "/home");
    EXPECT_EQ(get<SessionService>()->sessionState(), SessionState::authenticated);
}

// The other request actions, each dropped while its request is pending.
TEST_F(AuthStoreTest, AStoreDroppedDuringAnyOtherRequestIsLeftAlone) {
    // Each case names the hold and the action to start. Guest entry is held at saveState because
    // it makes no auth request. Every round builds a fresh store, destroys it while paused, then
    // releases.
    struct Case {
        const char *held;
        std::function<QCoro::Task<void>(AuthStore &)> start;
    };
    const Case cases[] = {
        {"requestRegistration",
         [](AuthStore &s) {
             s.acceptPrivacyPolicy();
             return s.verificationRegistrationParameters(AppLocalizations::english());
         }},
        {"requestRecoveryPassword", [](AuthStore &s) { return s.verificationRecoveryPasswordParameters(); }},
        {"requestConfirmationRecoveryPassword",
         [](AuthStore &s) {
             s.codeController()->setText(QStringLiteral("1234"));
             s.newPasswordController()->setText(QStringLiteral("Abcdefg1"));
             return s.verificationConfirmationRecoveryPasswordParameters();
         }},
        {"saveState", [](AuthStore &s) { return s.enterGuestMode(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.held);
        store = makeStore();
        type(store->emailController(), "user@example.com");
        holds.hold(c.held);
        auto running = c.start(*store);
        store.reset();
        holds.release(c.held);
        test::await(std::move(running));
        EXPECT_EQ(router->currentLocation(), "/login");
        EXPECT_TRUE(snackBars.empty());
    }
}

// sendEnterCode returns nothing to await, so settle runs it. The sign-in password is emptied even
// though the empty code and "short" fail validation and no request is sent.
TEST_F(AuthStoreTest, CodeEntrySendEmptiesTheSignInPasswordEvenWhenTheCheckFails) {
    store->changeAuthFlow(VariationAuthFlowScreen::enterCode);
    type(store->emailController(), "user@example.com");
    type(store->passwordController(), "secret");
    type(store->newPasswordController(), "short");
    store->sendEnterCode();
    settle();
    EXPECT_TRUE(store->passwordController()->text().isEmpty());
    EXPECT_EQ(store->errorMessageCode(), "Invalid code");
    EXPECT_EQ(store->errorMessageNewPassword(), "Invalid password");
    EXPECT_TRUE(backend->callsOf("requestConfirmationRecoveryPassword").isEmpty());
}

// Cancelling returns to recovery at /recovery_password, keeps the email, and empties the code and
// new-password fields, while the new-password error from the failed check remains.
TEST_F(AuthStoreTest, CodeEntryCancelReturnsToRecoveryWithTheEmailAndEmptyCodeFields) {
    store->changeAuthFlow(VariationAuthFlowScreen::enterCode);
    type(store->emailController(), "user@example.com");
    type(store->codeController(), "1234");
    type(store->newPasswordController(), "short");
    test::await(store->verificationConfirmationRecoveryPasswordParameters());
    store->cancelEnterCode();
    EXPECT_EQ(store->authFlowScreen(), VariationAuthFlowScreen::recoveryPassword);
    EXPECT_EQ(router->currentLocation(), "/recovery_password");
    EXPECT_EQ(store->emailController()->text(), "user@example.com");
    EXPECT_TRUE(store->codeController()->text().isEmpty());
    EXPECT_TRUE(store->newPasswordController()->text().isEmpty());
    EXPECT_EQ(store->errorMessageNewPassword(), "Invalid password") << "kept for the return to code entry";
}

}  // namespace
}  // namespace storetest
