/*
 * Checks that AuthService forwards each request to the fake auth repository as a body map and
 * answers with that request's outcome. Failures turn into false: the login hands its failure to
 * the caller's callback, and a failed refresh is written to the log. No failure raises a snack
 * bar. isAuth follows whether the repository has a stored token.
 */
#include "universal_app_tavrinor/app/logic/auth/auth_service.h"

#include <gtest/gtest.h>

#include "domain/fakes/fake_repositories.h"
#include "shared/app_logger.h"
#include "store_test_fixture.h"

namespace storetest {
namespace {

class AuthServiceTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The fixture's AuthRepository is a FakeAuthRepository; the cast exposes its failure,
        // calls and hasToken, and failure is cleared so every request succeeds unless a test sets
        // one.
        backend = std::dynamic_pointer_cast<DomainFakes::FakeAuthRepository>(get<AuthRepository>());
        backend->failure = nullptr;
    }
    std::shared_ptr<DomainFakes::FakeAuthRepository> backend;
};

TEST_F(AuthServiceTest, EachRequestSendsItsMapAndAnswersWithItsOutcome) {
    auto service = get<AuthService>();
    EXPECT_TRUE(test::await(service->requestLogin("a@b.cd", "pw")));
    EXPECT_TRUE(test::await(service->requestRegistration("a@b.cd")));
    EXPECT_TRUE(test::await(service->requestRecoveryPassword("a@b.cd")));
    EXPECT_TRUE(test::await(service->requestConfirmationRecoveryPassword("a@b.cd", "1234", "Abcdefg1")));
    // The first entry comes from the service's creation. Login, registration and recovery bodies
    // carry an extra "p":1 entry, while the confirmation body has only code, email and password.
    EXPECT_EQ(backend->calls,
              (QStringList{
                  "fetchIsAuth",  // at creation
                  R"(requestLogin {"email":"a@b.cd","password":"pw","p":1})",
                  R"(requestRegistration {"email":"a@b.cd","p":1})",
                  R"(requestRecoveryPassword {"email":"a@b.cd","p":1})",
                  R"(requestConfirmationRecoveryPassword {"code":"1234","email":"a@b.cd","password":"Abcdefg1"})",
              }));
}

TEST_F(AuthServiceTest, AFailureIsFalseAndReachesTheCallersCallback) {
    auto service = get<AuthService>();
    backend->failure = makeRemoteException(RemoteExceptionKind::serverDefined, 400,
                                           ServerError(nlohmann::ordered_json{{"error", "invalid_credentials"}}));
    RemoteExceptionPtr seen;
    // The same exception object reaches the callback, and no snack bar appears; with the failure
    // still set, fetchIsAcceptTerms and acceptTerms are false as well.
    EXPECT_FALSE(test::await(service->requestLogin("a@b.cd", "pw", [&](const RemoteExceptionPtr &e) { seen = e; })));
    EXPECT_EQ(seen, backend->failure);
    EXPECT_TRUE(snackBars.empty()) << "the sign-in's failures are the caller's to show";
    EXPECT_FALSE(test::await(service->fetchIsAcceptTerms()));
    EXPECT_FALSE(test::await(service->acceptTerms()));
}

TEST_F(AuthServiceTest, AFailedRefreshIsLoggedUnderItsNameAndIsFalse) {
    auto service = get<AuthService>();
    // A successful refresh comes first, and the history is cleared afterwards, so only the failing
    // refresh's lines are searched for its name.
    EXPECT_TRUE(test::await(service->requestRefreshToken()));
    appLogger().clearHistory();
    backend->failure = makeRemoteException(RemoteExceptionKind::serverDefined, 401);
    EXPECT_FALSE(test::await(service->requestRefreshToken()));
    bool logged = false;
    for (const auto &entry : appLogger().history()) logged |= entry.text.contains("Refresh token failed");
    EXPECT_TRUE(logged);
    EXPECT_TRUE(snackBars.empty());
}

TEST_F(AuthServiceTest, TheStoredTokenDecidesIsAuth) {
    auto service = get<AuthService>();
    // settle lets the fetch started at creation finish; with no token isAuth is false, and after
    // hasToken is set a fresh fetchIsAuth makes it true.
    settle();
    EXPECT_FALSE(service->isAuth());
    backend->hasToken = true;
    test::await(service->fetchIsAuth());
    EXPECT_TRUE(service->isAuth());
    EXPECT_TRUE(test::await(service->fetchIsAcceptTerms()));
}

}  // namespace
}  // namespace storetest
