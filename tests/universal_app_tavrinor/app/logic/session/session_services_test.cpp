/*
 * Tests of the session, main and server-health services over the app's fake repositories.
 * SlowSessionRepository holds the stored session state and can delay or fail its writes. This lets
 * the tests check what the session service publishes before and after a store completes.
 * SessionServiceTest registers it in place of the default repository. MainServiceTest builds a
 * MainService over the use cases and a recording URL opener to check three things: which links are
 * opened, how opener failures are reported, and how logging out and resetting navigation change
 * the service.
 */
#include <gtest/gtest.h>

#include <QCoroSignal>
#include <QObject>
#include <stdexcept>

#include "app_services_fixture.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/server_health_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/support/recording_url_opener.h"

namespace {

// The stored session state; its writes wait for the gate while `slow`, and
// throw while `failing`.
class SlowSessionRepository : public SessionRepository {
public:
    std::optional<SessionState> stored;
    bool slow = false;
    bool failing = false;
    apptest::Gate gate;

    QCoro::Task<std::optional<SessionState>> fetchState() override { co_return stored; }
    QCoro::Task<void> saveState(SessionState state) override {
        // The wait comes before the failure check and the write, so a held write leaves the old
        // state in place until the gate opens.
        if (slow) co_await qCoro(&gate, &apptest::Gate::opened);
        // A throw never reaches the assignment, so stored keeps its earlier value.
        if (failing) throw std::runtime_error("preferences not writable");
        stored = state;
    }
};

class SessionServiceTest : public apptest::AppServicesTest {
protected:
    void SetUp() override {
        AppServicesTest::SetUp();
        // The fixture's SessionRepository is removed first so that this instance takes its place.
        serviceLocator().unregister<SessionRepository>();
        serviceLocator().registerSingleton<SessionRepository>(repository);
    }
    std::shared_ptr<SlowSessionRepository> repository = std::make_shared<SlowSessionRepository>();
};

class MainServiceTest : public apptest::AppServicesTest {
protected:
    void SetUp() override {
        AppServicesTest::SetUp();
        // Built here rather than resolved, so each test gets a MainService tied to this fixture's
        // recording opener.
        service = std::make_unique<MainService>(get<AppUseCases>(), opener);
    }
    std::shared_ptr<apptest::RecordingUrlOpener> opener = std::make_shared<apptest::RecordingUrlOpener>();
    std::unique_ptr<MainService> service;
};

}  // namespace

// The published flag keeps its old value while the write is held. By the time
// canAccessMainFlowChanged fires, the new state is already in the repository.
TEST_F(SessionServiceTest, ANewStateIsStoredBeforeAnyoneSeesIt) {
    repository->stored = SessionState::guest;
    const auto session = get<SessionService>();
    EXPECT_EQ(test::await(session->restore()), SessionState::guest);
    ASSERT_TRUE(session->canAccessMainFlow());

    std::optional<SessionState> storedWhenPublished;
    QObject::connect(session.get(), &SessionService::canAccessMainFlowChanged,
                     [&] { storedWhenPublished = repository->stored; });
    repository->slow = true;
    // Not awaited yet. The task stays suspended on the gate, so the checks below see the session
    // partway through the change.
    auto leaving = session->setUnauthorized();
    EXPECT_TRUE(session->canAccessMainFlow());  // still the old answer: not stored yet
    EXPECT_TRUE(session->isGuest());
    repository->gate.open();
    test::await(std::move(leaving));
    EXPECT_FALSE(session->canAccessMainFlow());
    EXPECT_EQ(storedWhenPublished, SessionState::unauthorized);
}

TEST_F(SessionServiceTest, AFailedStoreReachesTheCallerAndKeepsTheState) {
    const auto session = get<SessionService>();
    repository->failing = true;
    // A failed write reaches the caller as the thrown exception. Both setAuthenticated and
    // enterGuestMode leave the state as it was before the call.
    EXPECT_THROW(test::await(session->setAuthenticated()), std::runtime_error);
    EXPECT_EQ(session->sessionState(), SessionState::unauthorized);
    EXPECT_FALSE(session->canAccessMainFlow());
    EXPECT_THROW(test::await(session->enterGuestMode()), std::runtime_error);
    EXPECT_FALSE(session->isGuest());
}

TEST_F(SessionServiceTest, RestoreTakesTheStoredStateElseTheAccessToken) {
    struct Case {
        const char *name;
        std::optional<SessionState> stored;
        bool hasToken;
        SessionState expected;
    };
    // A stored state wins whatever the token says. Only when nothing is stored does the token
    // decide: nothingStoredWithToken gives authenticated, nothingStoredNoToken gives unauthorized.
    const Case cases[] = {
        {"storedGuest", SessionState::guest, true, SessionState::guest},
        {"storedAuthenticatedWithoutToken", SessionState::authenticated, false, SessionState::authenticated},
        {"storedUnauthorizedWithToken", SessionState::unauthorized, true, SessionState::unauthorized},
        {"nothingStoredWithToken", std::nullopt, true, SessionState::authenticated},
        {"nothingStoredNoToken", std::nullopt, false, SessionState::unauthorized},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        repository->stored = c.stored;
        authRepository().hasToken = c.hasToken;
        // A fresh service for each case, so no state from the previous case carries into restore.
        SessionService session([this] { return get<AppUseCases>(); });
        EXPECT_EQ(test::await(session.restore()), c.expected);
        EXPECT_EQ(session.sessionState(), c.expected);
        EXPECT_EQ(repository->stored, c.expected);  // a decision made from the token is stored too
    }
}

TEST_F(MainServiceTest, OnlyWebMailAndMessengerLinksReachTheOpener) {
    struct Case {
        const char *text;
        bool opened;
    };
    // Only http or https in any letter case, mailto and tg links are passed on. A bare "https:" is
    // refused, while a bare "mailto:" is accepted.
    const Case cases[] = {
        {"example", false},
        {"", false},
        {"https://pay.example.com/invoice?id=5&sig=a%20b", true},
        {"HTTP://EXAMPLE.COM/", true},
        {"mailto:", true},
        {"tg://proxy?server=1.2.3.4&port=443&secret=ee00", true},
        {"https:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"ms-settings:privacy", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        opener->opened.clear();
        EXPECT_EQ(service->openExternalUrl(QString::fromUtf8(c.text)), c.opened);
        // The opener is called exactly once for an accepted link and never for a refused one.
        EXPECT_EQ(opener->opened.size(), c.opened ? 1 : 0);
    }
}

TEST_F(MainServiceTest, AnOpenerThatFailsOrThrowsGivesFalseAndAThrowIsRecorded) {
    // A false answer from the opener is a plain failure with nothing recorded. A throw also gives
    // false but adds one crash reason.
    opener->answer = false;
    EXPECT_FALSE(service->openExternalUrl(QStringLiteral("https://example.com")));
    EXPECT_TRUE(crashReasons.isEmpty());
    opener->throws = true;
    EXPECT_FALSE(service->openExternalUrl(QStringLiteral("https://example.com")));
    EXPECT_EQ(crashReasons.size(), 1);
}

TEST_F(MainServiceTest, TheAuthorisationFlagIsReadAtCreationAndLogOutLeavesTheRest) {
    EXPECT_FALSE(service->isAuth());
    authRepository().hasToken = true;
    MainService signedIn(get<AppUseCases>(), opener);
    // The flag is not read at once after construction, so the test polls until it turns true.
    EXPECT_TRUE(test::waitUntil([&] { return signedIn.isAuth(); }));

    signedIn.updateRootName(2);
    EXPECT_EQ(signedIn.selectedIndex(), 2);
    EXPECT_EQ(signedIn.rootName(), QString());
    EXPECT_TRUE(test::await(signedIn.logOut()));
    EXPECT_TRUE(authRepository().calls.contains(QStringLiteral("requestLogout")));
    // Logging out sends the logout request but keeps the selected tab. Only resetNavigation
    // returns it to index 0 and the root name to "/".
    EXPECT_EQ(signedIn.selectedIndex(), 2);
    signedIn.resetNavigation();
    EXPECT_EQ(signedIn.selectedIndex(), 0);
    EXPECT_EQ(signedIn.rootName(), QStringLiteral("/"));
}

TEST_F(MainServiceTest, ServerHealthIsFalseAfterAFailureAndNeverShowsAMessage) {
    // The first check fails with no snack bar shown. Clearing the fake's failure makes the next
    // check succeed.
    auto &repository = fake<DomainFakes::FakeServerHealthRepository, ServerHealthRepository>();
    const auto health = get<ServerHealthService>();
    EXPECT_FALSE(test::await(health->checkServerHealth()));
    EXPECT_EQ(snackBarsShown(), 0);
    repository.failure = nullptr;
    EXPECT_TRUE(test::await(health->checkServerHealth()));
}
