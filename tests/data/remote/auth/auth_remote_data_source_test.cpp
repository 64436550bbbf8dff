/*
 * Tests the authentication repository and its remote data source over the full account stack,
 * checking each call against the requests the fake backends saw and against the preferences, both
 * in memory and reopened from the file. Sign-in stores the e-mail, password and both tokens, with
 * the secrets encrypted. A refused refresh deletes the tokens, while a timed-out one keeps them.
 * Sign-out deletes the session and the database's proxy types but keeps the e-mail, and signed-in
 * state and accepted terms are answered without any request.
 */
#include <gtest/gtest.h>

#include "data/remote/account_test_stack.h"
#include "data/remote/auth/auth_response_data_mapper.h"

using namespace accounttest;
using fake::FakeRoute;

namespace {

const QString kAuth = api(QStringLiteral("/auth"));
const QString kToken = api(QStringLiteral("/auth/token"));
const QString kLogin = api(QStringLiteral("/user/login"));

class AuthTest : public AccountStack {
protected:
    // Nothing of a session in the preferences.
    void expectNoSession(const std::shared_ptr<AppPreferences> &prefs, const char *context) {
        // The e-mail is read synchronously; the password and tokens are fetched as tasks.
        EXPECT_EQ(prefs->emailUser(), QString()) << context;
        EXPECT_EQ(await(prefs->passwordUser()), QString()) << context;
        EXPECT_EQ(await(prefs->accessToken()), QString()) << context;
        EXPECT_EQ(await(prefs->refreshToken()), QString()) << context;
    }
};

}  // namespace

// A null refresh token appears as null in toString and toJson but becomes an empty QString in the
// model, and a missing response maps to an all-empty model; a number where a token string belongs
// throws.
TEST(AuthResponseData, ReadsBothTokensAndMapsMissingOnesToEmptyText) {
    const auto data = AuthResponseData::fromJson(json{{"access_token", "a"}, {"refresh_token", nullptr}});
    EXPECT_EQ(data.toString(), QStringLiteral("AuthResponseData(accessToken: a, refreshToken: null)"));
    EXPECT_EQ(data.toJson().dump(), R"({"access_token":"a","refresh_token":null})");
    EXPECT_EQ(AuthResponseDataMapper::toModel(data),
              (AuthResponseModel{.accessToken = QStringLiteral("a"), .refreshToken = QString()}));
    EXPECT_EQ(AuthResponseDataMapper::toModel(std::nullopt), AuthResponseModel{});
    EXPECT_THROW(AuthResponseData::fromJson(json{{"access_token", 1}}), JsonTypeError);
}

// The body is compared byte for byte, so its key order and compact form matter; the sign-in
// request carries no authorization header.
TEST_F(AuthTest, SignInSendsTheBodyInOrderAndStoresTheSessionEncrypted) {
    routeSignIn();
    const Result<bool> result = await(auth->requestLogin(loginBody()));
    ASSERT_TRUE(result.isSuccess());
    EXPECT_TRUE(result.value());

    ASSERT_EQ(primary.requestCount(), 1);
    const auto request = primary.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, kAuth);
    EXPECT_EQ(request.body, QByteArray(R"({"email":"user@example.com","password":"Pw-5ecret-Alpha","p":1})"));
    EXPECT_FALSE(request.header("authorization"));

    const auto reopened = reopenedPreferences();
    EXPECT_EQ(reopened->emailUser(), kEmail);
    EXPECT_EQ(await(reopened->passwordUser()), kPassword);
    EXPECT_EQ(await(reopened->accessToken()), kAccess);
    EXPECT_EQ(await(reopened->refreshToken()), kRefresh);
    const QByteArray file = folder.fileText();
    // The e-mail is stored in plain text, while the password and tokens must not appear in the
    // file because they go to the encrypted part.
    EXPECT_TRUE(file.contains(kEmail.toUtf8()));
    for (const QString &secret : {kPassword, kAccess, kRefresh})
        EXPECT_FALSE(file.contains(secret.toUtf8())) << secret.toStdString();
}

TEST_F(AuthTest, ARefusedSignInIsTheServersFailureAndStoresNothing) {
    // The server's list of messages for a field comes back as that single string in
    // generalMessages.
    primary.route("POST", kAuth, FakeRoute::json(400, {{"password", {"Wrong password."}}}));
    const Result<bool> result = await(auth->requestLogin(loginBody()));
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error()->kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(result.error()->httpErrorCode(), 400);
    EXPECT_EQ(result.error()->generalMessages(), (json{{"password", "Wrong password."}}));
    expectNoSession(preferences, "refused");
    expectNoSession(reopenedPreferences(), "refused, file");
}

TEST_F(AuthTest, ABodyWithoutTextCredentialsSendsNothingAndStoresNothing) {
    routeSignIn();
    // Each body lacks a text e-mail or password, or is not an object. Each fails with the unknown
    // error before any request is sent, and nothing is stored.
    const std::vector<std::pair<const char *, BodyMap>> bodies = {
        {"no password", BodyMap{{"email", str(kEmail)}, {"p", 1}}},
        {"no e-mail", BodyMap{{"password", str(kPassword)}, {"p", 1}}},
        {"e-mail as a number", BodyMap{{"email", 5}, {"password", str(kPassword)}, {"p", 1}}},
        {"password as null", BodyMap{{"email", str(kEmail)}, {"password", nullptr}, {"p", 1}}},
        {"not an object", BodyMap::array({str(kEmail), str(kPassword)})},
    };
    for (const auto &[name, body] : bodies) {
        const Result<bool> result = await(auth->requestLogin(body));
        ASSERT_TRUE(result.isFailure()) << name;
        EXPECT_EQ(result.error(), RemoteExceptions::unknown()) << name;
    }
    EXPECT_EQ(primary.requestCount(), 0);
    expectNoSession(preferences, "malformed bodies");
}

TEST_F(AuthTest, AReceivedTokenThatCannotBeStoredFailsTheSignIn) {
    routeSignIn();
    // The answer arrives but cannot be written, so the sign-in reports unknown even though the
    // server accepted it.
    folder.breakWrites();
    const Result<bool> result = await(auth->requestLogin(loginBody()));
    folder.repairWrites();
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error(), RemoteExceptions::unknown());
    EXPECT_EQ(primary.requestCount("POST", kAuth), 1);
}

TEST_F(AuthTest, AnAnswerWithoutTokensKeepsTheStoredOnesAndWarnsWithoutValues) {
    ASSERT_TRUE(await(preferences->saveAccessToken(QStringLiteral("earlier-access"))));
    ASSERT_TRUE(await(preferences->saveRefreshToken(QStringLiteral("earlier-refresh"))));
    // An empty object answer still counts as a successful sign-in: the earlier tokens stay, the
    // password is saved, and one warning is logged without the password in it.
    routeSignIn(json::object());
    appLogger().clearHistory();

    const Result<bool> result = await(auth->requestLogin(loginBody()));
    ASSERT_TRUE(result.isSuccess());
    EXPECT_TRUE(result.value());
    EXPECT_EQ(await(preferences->accessToken()), QStringLiteral("earlier-access"));
    EXPECT_EQ(await(preferences->refreshToken()), QStringLiteral("earlier-refresh"));
    EXPECT_EQ(await(preferences->passwordUser()), kPassword);
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("carried no tokens")), 1);
    EXPECT_FALSE(storage_test::loggedText().contains(kPassword));

    // A pair that lacks one token stores the other.
    routeSignIn(json{{"access_token", str(kAccess)}});
    ASSERT_TRUE(await(auth->requestLogin(loginBody())).isSuccess());
    EXPECT_EQ(await(preferences->accessToken()), kAccess);
    EXPECT_EQ(await(preferences->refreshToken()), QStringLiteral("earlier-refresh"));
    EXPECT_EQ(storage_test::countLogged(QStringLiteral("carried no refresh token")), 1);
}

TEST_F(AuthTest, ARefreshSendsTheStoredTokenAndStoresTheNewPair) {
    ASSERT_TRUE(await(preferences->saveRefreshToken(QStringLiteral("ref-old"))));
    // The refresh body holds the stored refresh token under "token", and the answer replaces both
    // stored tokens.
    primary.route("POST", kToken,
                  FakeRoute::json(200, {{"access_token", str(kAccess)}, {"refresh_token", str(kRefresh)}}));
    const Result<bool> result = await(auth->requestRefreshToken());
    ASSERT_TRUE(result.isSuccess());
    EXPECT_EQ(primary.requests().first().body, QByteArray(R"({"token":"ref-old"})"));
    EXPECT_EQ(await(preferences->accessToken()), kAccess);
    EXPECT_EQ(await(preferences->refreshToken()), kRefresh);
}

TEST_F(AuthTest, ARefusedRefreshRemovesBothTokensBeforeTheFailureArrives) {
    signIn();
    // A 401 from the refresh endpoint removes both token keys from the store before the result is
    // returned. The e-mail and password stay, and the user no longer counts as signed in.
    primary.route("POST", kToken, FakeRoute::json(401, {{"detail", "Token is invalid or expired"}}));
    const Result<bool> result = await(auth->requestRefreshToken());
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error()->kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(result.error()->httpErrorCode(), 401);
    // Checked at once, without giving the event loop a turn.
    EXPECT_FALSE(store->contains(AppPreferences::Keys::accessToken.storedName()));
    EXPECT_FALSE(store->contains(AppPreferences::Keys::refreshToken.storedName()));
    EXPECT_EQ(preferences->emailUser(), kEmail);
    EXPECT_EQ(await(preferences->passwordUser()), kPassword);
    EXPECT_FALSE(await(auth->fetchIsAuth()));
}

TEST_F(AuthTest, ARefreshThatTimesOutRemovesNothing) {
    signIn();
    test::ScopedTimeScale scale{0.01};  // 10 s → 100 ms
    // Both backends hang, since a failover to the fallback would otherwise still answer; the
    // result is a timeout and both tokens survive.
    primary.route("POST", kToken, FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    fallback.route("POST", kToken, FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    const Result<bool> result = await(auth->requestRefreshToken());
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error()->kind(), RemoteExceptionKind::timeout);
    EXPECT_EQ(await(preferences->accessToken()), kAccess);
    EXPECT_EQ(await(preferences->refreshToken()), kRefresh);
}

TEST_F(AuthTest, SignOutRemovesTheSessionKeepsTheEmailAndStopsTheSilentRelogin) {
    // Saved proxy types must be erased by sign-out, checked below through a second database opened
    // on the same folder.
    test::await(database->saveProxyType(7, QStringLiteral("SOCKS5")));
    test::await(database->saveProxyType(8, QStringLiteral("VLESS")));
    signIn();
    // A new password is set too, so the test can check that sign-out clears it as well.
    ASSERT_TRUE(await(preferences->saveNewPassword(kNewPassword)));

    EXPECT_TRUE(await(auth->requestLogout()));
    EXPECT_EQ(primary.requestCount(), 1);  // the sign-in only: signing out sends nothing

    // The protocol choices are gone from the file itself.
    const auto reopenedDatabase =
        std::make_shared<AppDatabase>(test::await(LocalStoreModule::provideStore(databaseDir.path())));
    EXPECT_TRUE(test::await(reopenedDatabase->getAllProxyTypes()).isEmpty());
    const auto reopened = reopenedPreferences();
    EXPECT_EQ(reopened->emailUser(), kEmail);
    EXPECT_EQ(await(reopened->passwordUser()), QString());
    EXPECT_EQ(await(reopened->get(AppPreferences::Keys::newPasswordUser)), QString());
    EXPECT_EQ(await(reopened->accessToken()), QString());
    EXPECT_EQ(await(reopened->refreshToken()), QString());
    EXPECT_FALSE(await(auth->fetchIsAuth()));

    // A 401 on the settings client now ends without signing in again.
    routeUserBehindRelogin();
    const Result<UserModel> signedOut = await(settings->fetchUser());
    ASSERT_TRUE(signedOut.isFailure());
    EXPECT_EQ(signedOut.error(), RemoteExceptions::refreshTokenFailed());
    EXPECT_EQ(primary.requestCount("POST", kLogin), 0);

    // Signed in again, the silent re-login works again.
    signIn();
    const Result<UserModel> user = await(settings->fetchUser());
    ASSERT_TRUE(user.isSuccess());
    EXPECT_EQ(user.value(), (UserModel{.id = 9, .email = kEmail}));
    EXPECT_EQ(lastReloginPassword(), str(kPassword));
}

TEST_F(AuthTest, SignOutYieldsFalseWhenThePasswordRemovalCannotBeSaved) {
    signIn();
    // Broken writes make sign-out return false, yet the in-memory values are already cleared.
    folder.breakWrites();
    EXPECT_FALSE(await(auth->requestLogout()));
    folder.repairWrites();
    // What could be removed is removed.
    EXPECT_EQ(await(preferences->accessToken()), QString());
    EXPECT_EQ(await(preferences->passwordUser()), QString());
}

// Signed-in state follows the stored access token alone, and terms acceptance is saved to the
// file; neither backend is contacted.
TEST_F(AuthTest, SignedInAndTermsAreAnsweredLocally) {
    EXPECT_FALSE(await(auth->fetchIsAuth()));
    ASSERT_TRUE(await(preferences->saveAccessToken(QStringLiteral("x"))));
    EXPECT_TRUE(await(auth->fetchIsAuth()));

    const Result<bool> before = await(auth->fetchAcceptTerms());
    ASSERT_TRUE(before.isSuccess());
    EXPECT_FALSE(before.value());
    const Result<bool> accepted = await(auth->acceptTerms());
    ASSERT_TRUE(accepted.isSuccess());
    EXPECT_TRUE(accepted.value());
    EXPECT_TRUE(await(auth->fetchAcceptTerms()).value());
    EXPECT_TRUE(reopenedPreferences()->isAcceptTerms());
    EXPECT_EQ(primary.requestCount() + fallback.requestCount(), 0);
}

// Each call posts its body unchanged to its own path, yields true on 200, and turns a 400 with
// field messages into a server-defined failure.
TEST_F(AuthTest, RegistrationAndRecoveryPostTheirBodiesToTheirPaths) {
    struct Case {
        const char *name;
        QString path;
        std::function<QCoro::Task<Result<bool>>(BodyMap)> call;
    };
    const std::vector<Case> cases = {
        {"registration", api(QStringLiteral("/auth/user")), [&](BodyMap b) { return auth->requestRegistration(b); }},
        {"recovery code", api(QStringLiteral("/auth/reset-password-email-code")),
         [&](BodyMap b) { return auth->requestRecoveryPassword(b); }},
        {"recovery confirm", api(QStringLiteral("/auth/reset-password-code")),
         [&](BodyMap b) { return auth->requestConfirmationRecoveryPassword(b); }},
    };
    for (const auto &c : cases) {
        primary.clearRequests();
        primary.route("POST", c.path, FakeRoute::json(200, {{"detail", "sent"}}));
        const BodyMap body{{"email", str(kEmail)}, {"p", 1}};
        const Result<bool> ok = await(c.call(body));
        ASSERT_TRUE(ok.isSuccess()) << c.name;
        EXPECT_TRUE(ok.value()) << c.name;
        ASSERT_EQ(primary.requestCount("POST", c.path), 1) << c.name;
        // Compared as parsed JSON, not as bytes.
        EXPECT_EQ(primary.requests().first().jsonBody(), body) << c.name;

        primary.route("POST", c.path, FakeRoute::json(400, {{"email", {"Enter a valid email address."}}}));
        const Result<bool> refused = await(c.call(body));
        ASSERT_TRUE(refused.isFailure()) << c.name;
        EXPECT_EQ(refused.error()->kind(), RemoteExceptionKind::serverDefined) << c.name;
    }
}
