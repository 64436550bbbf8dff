/*
 * Tests the splash store's start-up decisions against scripted fakes. Repositories for the terms
 * flag, token renewal and server health replace the locator's ones, and each records its calls and
 * can be held by name so a test can pause it mid-call. SetUp builds a router with five screens,
 * starts it at /splash and then records every later location change, so a test can check where the
 * start ends and how many navigations it took. Each test creates the store with startSplash or by
 * hand and drives its coroutines with settle, pass or test::await. Tables of StartCase and
 * FirstRunCase rows cover the plain start and the accept-then-allow first run; further cases drop
 * or dispose the store while a call is held.
 */
#include "universal_app_tavrinor/app/logic/splash/splash_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "domain/fakes/fake_repositories.h"
#include "store_test_fixture.h"
#include "universal_app_tavrinor/app/logic/auth/auth_service.h"
#include "universal_app_tavrinor/app/logic/notifications/desktop_notifications.h"
#include "universal_app_tavrinor/app/logic/notifications/notification_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace storetest {
namespace {

// The terms flag, the token and its renewal as the test sets them; each
// operation is held while the test holds its name.
class ScriptedAuthRepository : public DomainFakes::FakeAuthRepository {
public:
    // Clears the inherited failure so the scripted fields below, with the base fake's hasToken,
    // decide the answers.
    explicit ScriptedAuthRepository(Holds &holds) : m_holds(holds) { failure = nullptr; }

    // termsAccepted answers fetchAcceptTerms and turns true once acceptTerms completes; renewal
    // answers requestRefreshToken. Both default to success, so a test sets only what it examines.
    Result<bool> termsAccepted = true;
    Result<bool> renewal = true;

    QCoro::Task<Result<bool>> fetchAcceptTerms() override {
        record("fetchAcceptTerms");
        // The call is recorded before the hold is awaited, so a held call already shows in calls;
        // the dropped-store tests assert on that before releasing it.
        auto held = m_holds.pass(QStringLiteral("fetchAcceptTerms"));
        co_await std::move(held);
        co_return termsAccepted;
    }
    QCoro::Task<Result<bool>> acceptTerms() override {
        record("acceptTerms");
        auto held = m_holds.pass(QStringLiteral("acceptTerms"));
        co_await std::move(held);
        // The flag is set only after the hold is released, so a fetch made while acceptTerms waits
        // still reads the old value.
        termsAccepted = true;
        co_return true;
    }
    QCoro::Task<Result<bool>> requestRefreshToken() override {
        record("requestRefreshToken");
        auto held = m_holds.pass(QStringLiteral("requestRefreshToken"));
        co_await std::move(held);
        co_return renewal;
    }

private:
    Holds &m_holds;
};

// healthy answers checkServerHealth after its hold; the tests set it to a network exception for a
// server that cannot be reached.
class ScriptedHealthRepository : public DomainFakes::FakeServerHealthRepository {
public:
    explicit ScriptedHealthRepository(Holds &holds) : m_holds(holds) { failure = nullptr; }
    Result<bool> healthy = true;

    QCoro::Task<Result<bool>> checkServerHealth() override {
        record("checkServerHealth");
        auto held = m_holds.pass(QStringLiteral("checkServerHealth"));
        co_await std::move(held);
        co_return healthy;
    }

private:
    Holds &m_holds;
};

// Counts every registration attempt; a refusing library is asked again on
// every init, so each init of the store shows.
class CountingNotifications : public DesktopNotifications {
public:
    int attempts = 0;
    bool refuse = false;

protected:
    // The attempt is counted before the throw, so a refused registration still shows in attempts.
    void registerApplication(const DesktopNotificationSettings &) override {
        ++attempts;
        if (refuse) throw std::runtime_error("registration refused");
    }
};

// A network-kind remote exception, used wherever a test needs a call to fail: the health check,
// the renewal, the terms flag or the settings writes.
RemoteExceptionPtr unreachable() { return makeRemoteException(RemoteExceptionKind::network); }

class SplashStoreTest : public StoreTest {
protected:
    // The scripted fakes replace the locator's repositories before anything resolves them; the
    // session and settings fakes are the fixture's own, cast back so the tests can reach their
    // fields. NotificationService is registered again around the counting library so each
    // registration attempt shows.
    void SetUp() override {
        StoreTest::SetUp();
        auth = replace<AuthRepository>(std::make_shared<ScriptedAuthRepository>(holds));
        health = replace<ServerHealthRepository>(std::make_shared<ScriptedHealthRepository>(holds));
        session = std::dynamic_pointer_cast<DomainFakes::FakeSessionRepository>(get<SessionRepository>());
        settings = std::dynamic_pointer_cast<DomainFakes::FakeSettingsRepository>(get<SettingsRepository>());
        settings->failure = nullptr;
        serviceLocator().unregister<NotificationService>();
        serviceLocator().registerSingleton<NotificationService>(std::make_shared<NotificationService>(library));
        auto sessionService = get<SessionService>();
        // The router's guard asks the session service whether the main flow is open; the service
        // is fetched once here and captured by value.
        router = std::make_unique<Router>(
            std::vector<RouteNode>{RouteNode::route("/splash", "SplashScreen"),
                                   RouteNode::route("/privacy_policy", "PrivacyPolicyScreen"),
                                   RouteNode::route("/notificationPermission", "NotificationPermissionScreen"),
                                   RouteNode::route("/login", "LoginView"), RouteNode::route("/home", "HomeScreen")},
            [sessionService] { return sessionService->canAccessMainFlow(); });
        navigation().setRouter(router.get());
        // The router starts at /splash before the signal is connected, so visited holds only the
        // store's navigations and stays empty when the start stays on the splash.
        router->go("/splash");
        QObject::connect(router.get(), &Router::locationChanged, &context,
                         [this](const QString &location) { visited.append(location); });
    }
    void TearDown() override {
        // The store goes first, before the fixture's own teardown; the router is reset only after
        // that, since navigation() was handed its raw pointer.
        store.reset();
        StoreTest::TearDown();
        router.reset();
    }

    // The splash shell appears: the store, its start-up from the event loop.
    void startSplash() {
        store = std::make_unique<SplashStore>(SplashStore::Services::from(serviceLocator()));
        settle();
    }
    QString location() const { return router->currentLocation(); }
    // Counts entries equal to the operation or starting with it plus a space, so
    // "changeFlagPushNotification false" counts for "changeFlagPushNotification", while
    // "fetchAcceptTerms" never counts for "acceptTerms".
    int countOf(const QStringList &calls, const QString &operation) const {
        int count = 0;
        for (const QString &call : calls)
            if (call == operation || call.startsWith(operation + QLatin1Char(' '))) ++count;
        return count;
    }

    CountingNotifications library;
    std::shared_ptr<ScriptedAuthRepository> auth;
    std::shared_ptr<ScriptedHealthRepository> health;
    std::shared_ptr<DomainFakes::FakeSessionRepository> session;
    std::shared_ptr<DomainFakes::FakeSettingsRepository> settings;
    std::unique_ptr<Router> router;
    std::unique_ptr<SplashStore> store;
    QStringList visited;
    // Context object of the locationChanged connection, so the connection ends when the fixture
    // goes.
    QObject context;
};

// One start after the terms were accepted earlier (or, in the first rows, not).
struct StartCase {
    const char *name;
    bool termsAccepted;
    // nullopt means nothing stored; then tokenStored decides the restored state.
    std::optional<SessionState> storedState;
    bool tokenStored;
    bool healthy;
    bool renewed;
    const char *goesTo;  // "/splash": stays
    // The session state stored once the start has run, and how many snack bars it showed.
    std::optional<SessionState> storedAfter;
    int snackBars;
};

using S = SessionState;

class SplashStartTest : public SplashStoreTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SplashStartTest, TheStartGoesWhereTheTableSays) {
    const StartCase &c = GetParam();
    auth->termsAccepted = c.termsAccepted;
    session->stored = c.storedState;
    auth->hasToken = c.tokenStored;
    health->healthy = c.healthy;
    // A failed renewal is scripted as a network exception, not as a false answer.
    auth->renewal = c.renewed ? Result<bool>(true) : Result<bool>(unreachable());

    startSplash();

    EXPECT_EQ(location(), QString::fromLatin1(c.goesTo));
    // A start that leaves the splash navigates exactly once; one that stays does not navigate at
    // all.
    EXPECT_EQ(visited.size(), QStringLiteral("/splash") == c.goesTo ? 0 : 1) << visited.join(", ").toStdString();
    EXPECT_EQ(session->stored, c.storedAfter);
    EXPECT_EQ(int(snackBars.size()), c.snackBars);
    EXPECT_EQ(library.attempts, c.termsAccepted ? 1 : 0) << "notifications once per start, after the terms";
    // Nothing stored: the token decides the restored state.
    const SessionState restored = c.storedState.value_or(c.tokenStored ? S::authenticated : S::unauthorized);
    // The health probe runs only for accepted terms with an authenticated restored state. Row
    // NoTokenStored: stored authenticated gives restored authenticated, so probed is true and one
    // check is expected, though that start still ends at /login.
    const bool probed = c.termsAccepted && restored == SessionState::authenticated;
    EXPECT_EQ(countOf(health->calls, "checkServerHealth"), probed ? 1 : 0);
}

// Columns: terms accepted, stored state, token stored, server healthy, renewal succeeds, expected
// location, state stored afterwards, snack bars. Only ServerDown stays on /splash, with one snack
// bar; the first three rows reach neither the health check nor notification registration.
const StartCase starts[] = {
    {"TermsNotSetUnauthorized", false, S::unauthorized, false, true, true, "/privacy_policy", S::unauthorized, 0},
    {"TermsNotSetGuest", false, S::guest, false, true, true, "/privacy_policy", S::guest, 0},
    {"TermsNotSetAuthenticated", false, S::authenticated, true, true, true, "/privacy_policy", S::authenticated, 0},
    {"Unauthorized", true, S::unauthorized, false, true, true, "/login", S::unauthorized, 0},
    {"Guest", true, S::guest, false, true, true, "/home", S::guest, 0},
    {"ServerDown", true, S::authenticated, true, false, true, "/splash", S::authenticated, 1},
    {"NoTokenStored", true, S::authenticated, false, true, true, "/login", S::unauthorized, 0},
    {"Renewed", true, S::authenticated, true, true, true, "/home", S::authenticated, 0},
    {"RenewalFailed", true, S::authenticated, true, true, false, "/login", S::unauthorized, 0},
    // Nothing stored: the token decides the restored state.
    {"NothingStoredWithToken", true, std::nullopt, true, true, true, "/home", S::authenticated, 0},
    {"NothingStoredNoToken", true, std::nullopt, false, true, true, "/login", S::unauthorized, 0},
};

// Each row's name becomes the test name, so it must be a distinct identifier.
INSTANTIATE_TEST_SUITE_P(Outcomes, SplashStartTest, ::testing::ValuesIn(starts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SplashStoreTest, TheStartWaitsForTheEventLoop) {
    // Constructing the store reads nothing; the session read and the terms fetch happen once
    // settle runs the event loop, one of each.
    store = std::make_unique<SplashStore>(SplashStore::Services::from(serviceLocator()));
    EXPECT_EQ(countOf(auth->calls, "fetchAcceptTerms"), 0);
    EXPECT_EQ(session->reads, 0);
    settle();
    EXPECT_EQ(session->reads, 1);
    EXPECT_EQ(countOf(auth->calls, "fetchAcceptTerms"), 1);
}

TEST_F(SplashStoreTest, AGuestsLaterStartSendsNoRequest) {
    // A guest with accepted terms reaches /home with the stored terms flag as the only remote
    // request: no settings writes and no health check.
    session->stored = SessionState::guest;
    startSplash();
    EXPECT_EQ(location(), "/home");
    QStringList asked = auth->calls;
    asked.removeAll(QStringLiteral("fetchIsAuth"));  // the stored token, read locally
    EXPECT_EQ(asked, QStringList{"fetchAcceptTerms"}) << "the stored flag only";
    EXPECT_TRUE(settings->calls.isEmpty());
    EXPECT_TRUE(health->calls.isEmpty());
}

TEST_F(SplashStoreTest, AServerThatIsDownGivesOneNormalSnackBarAndNoRetry) {
    session->stored = SessionState::authenticated;
    auth->hasToken = true;
    health->healthy = unreachable();
    startSplash();
    pass(10);  // scaled: nothing comes back later
    EXPECT_EQ(snackBars, (std::vector<ShownSnackBar>{{"Something went wrong. Please try again!", "normal", 3}}));
    // One health check and no renewal: the failed probe stops the start before the token is
    // renewed, and the wait above shows no retry.
    EXPECT_EQ(countOf(health->calls, "checkServerHealth"), 1);
    EXPECT_EQ(countOf(auth->calls, "requestRefreshToken"), 0);
    EXPECT_TRUE(visited.isEmpty());
    EXPECT_EQ(location(), "/splash");
}

TEST_F(SplashStoreTest, AnUnreadableTermsFlagShowsTheTerms) {
    // A terms flag that cannot be read counts as not accepted: the terms screen, no snack bar and
    // no registration, even for a stored authenticated session.
    auth->termsAccepted = unreachable();
    session->stored = SessionState::authenticated;
    startSplash();
    EXPECT_EQ(location(), "/privacy_policy");
    EXPECT_TRUE(snackBars.empty());
    EXPECT_EQ(library.attempts, 0);
}

// One first run: the terms not yet accepted, then accept and allow notifications; the stored
// session and the token decide where it ends.
struct FirstRunCase {
    const char *name;
    std::optional<SessionState> storedState;
    bool tokenStored;
    bool renewed;
    const char *goesTo;
    std::optional<SessionState> storedAfter;
};

class FirstRunTest : public SplashStoreTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRunTest, AcceptThenContinueLeadsOnWithoutAHealthCheck) {
    const FirstRunCase &c = GetParam();
    auth->termsAccepted = false;
    session->stored = c.storedState;
    auth->hasToken = c.tokenStored;
    auth->renewal = c.renewed ? Result<bool>(true) : Result<bool>(unreachable());
    startSplash();
    ASSERT_EQ(location(), "/privacy_policy");

    // Holding acceptTerms lets the test see the loading flag set while the call waits and cleared
    // once it has returned.
    holds.hold("acceptTerms");
    auto accepting = store->onAcceptTerms();
    EXPECT_TRUE(store->isLoadingAcceptTerms());
    holds.release("acceptTerms");
    test::await(std::move(accepting));
    EXPECT_FALSE(store->isLoadingAcceptTerms());
    EXPECT_EQ(location(), "/notificationPermission");
    EXPECT_EQ(countOf(auth->calls, "acceptTerms"), 1);

    test::await(store->onAllowNotifications());
    EXPECT_EQ(location(), QString::fromLatin1(c.goesTo));
    EXPECT_EQ(session->stored, c.storedAfter);
    // The only settings write after allowing is the push flag with the argument false.
    EXPECT_EQ(settings->calls, QStringList{"changeFlagPushNotification false"});
    EXPECT_EQ(library.attempts, 1) << "notifications once per start";
    // The first run reaches the next screen without any health check.
    EXPECT_TRUE(health->calls.isEmpty());
    // A renewal is requested when the restored state is authenticated. TokenRenewalFailed: nothing
    // stored with a token restores authenticated, so one renewal is asked for before unauthorized
    // is stored; Guest, Unauthorized and NoSessionNoToken ask for none.
    EXPECT_EQ(countOf(auth->calls, "requestRefreshToken"), c.storedAfter == SessionState::guest ||
                                                                   c.storedState == SessionState::unauthorized ||
                                                                   (!c.storedState && !c.tokenStored)
                                                               ? 0
                                                               : 1);
    EXPECT_TRUE(snackBars.empty());
}

// Columns: stored state, token stored, renewal succeeds, expected location, state stored
// afterwards. The Unauthorized row holds a token yet goes to /login with no renewal.
const FirstRunCase firstRuns[] = {
    {"NoSessionNoToken", std::nullopt, false, true, "/login", S::unauthorized},
    {"TokenRenewed", std::nullopt, true, true, "/home", S::authenticated},
    {"TokenRenewalFailed", std::nullopt, true, false, "/login", S::unauthorized},
    {"StoredAuthenticatedRenewed", S::authenticated, true, true, "/home", S::authenticated},
    {"Guest", S::guest, false, true, "/home", S::guest},
    {"Unauthorized", S::unauthorized, true, true, "/login", S::unauthorized},
};

INSTANTIATE_TEST_SUITE_P(Steps, FirstRunTest, ::testing::ValuesIn(firstRuns),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SplashStoreTest, ASecondAcceptWhileTheFirstRunsEndsOnTheSameStep) {
    auth->termsAccepted = false;
    startSplash();
    // Both accepts reach the repository, so the store does not merge them, and both end on the
    // notification step with the loading flag cleared.
    holds.hold("acceptTerms");
    auto first = store->onAcceptTerms();
    auto second = store->onAcceptTerms();
    holds.release("acceptTerms");
    test::await(std::move(first));
    test::await(std::move(second));
    EXPECT_EQ(countOf(auth->calls, "acceptTerms"), 2);
    EXPECT_EQ(location(), "/notificationPermission");
    EXPECT_FALSE(store->isLoadingAcceptTerms());
}

TEST_F(SplashStoreTest, FailuresToStoreTheFlagsDoNotStopTheFlow) {
    auth->termsAccepted = false;
    // Settings writes that fail with a network error do not block the flow; it still ends at
    // /login.
    settings->failure = unreachable();
    startSplash();
    test::await(store->onAcceptTerms());
    test::await(store->onAllowNotifications());
    EXPECT_EQ(location(), "/login");
}

TEST_F(SplashStoreTest, ARefusedNotificationRegistrationIsLoggedAndTheStartGoesOn) {
    // The throwing registration is counted once and the guest still reaches /home.
    library.refuse = true;
    session->stored = SessionState::guest;
    startSplash();
    EXPECT_EQ(location(), "/home");
    EXPECT_EQ(library.attempts, 1);
}

TEST_F(SplashStoreTest, TheVersionAnswerNeverNavigates) {
    auth->termsAccepted = false;
    startSplash();
    // After a further pass the only navigation is the one to the terms screen; the version answer
    // adds none.
    pass(1);
    EXPECT_EQ(visited, QStringList{"/privacy_policy"});
}

// The shell goes while the store waits: nothing is written or navigated from
// the dead store (the sanitizer run checks the memory side).
TEST_F(SplashStoreTest, AStoreDroppedDuringTheHealthCheckDoesNothingAfterwards) {
    session->stored = SessionState::authenticated;
    auth->hasToken = true;
    holds.hold("checkServerHealth");
    startSplash();
    // Confirms the start is waiting inside the health check before the store is dropped.
    ASSERT_EQ(countOf(health->calls, "checkServerHealth"), 1);
    store.reset();
    holds.release("checkServerHealth");
    settle();
    EXPECT_TRUE(visited.isEmpty());
    EXPECT_EQ(countOf(auth->calls, "requestRefreshToken"), 0);
    EXPECT_EQ(session->stored, SessionState::authenticated);
}

TEST_F(SplashStoreTest, AStoreDroppedDuringTheRenewalDoesNothingAfterwards) {
    session->stored = SessionState::authenticated;
    auth->hasToken = true;
    // Had the store lived, this failing renewal would end stored as unauthorized, as in the
    // RenewalFailed row.
    auth->renewal = unreachable();
    holds.hold("requestRefreshToken");
    startSplash();
    ASSERT_EQ(countOf(auth->calls, "requestRefreshToken"), 1);
    store.reset();
    holds.release("requestRefreshToken");
    settle();
    EXPECT_TRUE(visited.isEmpty());
    EXPECT_EQ(session->stored, SessionState::authenticated) << "not stored unauthorized by a dead store";
}

TEST_F(SplashStoreTest, AStoreWhoseShellWentBeforeTheStartDoesNothing) {
    store = std::make_unique<SplashStore>(SplashStore::Services::from(serviceLocator()));
    // dispose before the first settle stops the queued start: no session read and no terms fetch.
    store->dispose();
    settle();
    EXPECT_EQ(session->reads, 0);
    EXPECT_EQ(countOf(auth->calls, "fetchAcceptTerms"), 0);
    EXPECT_TRUE(visited.isEmpty());
}

TEST_F(SplashStoreTest, AStoreWhoseShellWentDuringTheHealthCheckDoesNothingAfterwards) {
    session->stored = SessionState::authenticated;
    auth->hasToken = true;
    holds.hold("checkServerHealth");
    startSplash();
    // Unlike reset, dispose keeps the object alive; the held health answer arriving afterwards
    // still leads to no renewal and no navigation.
    store->dispose();
    holds.release("checkServerHealth");
    settle();
    EXPECT_TRUE(visited.isEmpty());
    EXPECT_EQ(countOf(auth->calls, "requestRefreshToken"), 0);
}

}  // namespace
}  // namespace storetest
