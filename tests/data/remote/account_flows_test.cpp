/*
 * Runs whole account sessions end to end. The first test drives sign-in, token refresh, a password
 * change, a silent re-login, sign-out and a refused refresh over the in-process backends, then
 * searches the develop log for every secret. The second builds the same repositories against the
 * fake backend started as its own program and points both API hosts at it through environment
 * variables. It then checks the exact sequence of requests that backend received, including that
 * no re-login happens after sign-out.
 */
#include <gtest/gtest.h>

#include "data/remote/account_test_stack.h"
#include "tests/fixtures/fake_backend/fake_backend_process.h"

using namespace accounttest;
using fake::FakeRoute;

namespace {

class AccountFlowTest : public AccountStack {};

}  // namespace

// Every request and answer of the session's life goes through the develop
// flavor's HTTP log; none of its secrets may show there.
TEST_F(AccountFlowTest, TheDevelopLogOfASessionHoldsNoPasswordAndNoToken) {
    // The develop flavor is the one whose HTTP traffic is logged; resetting the switcher and
    // clearing the log history makes the log hold this session only.
    EnvConstants::setFlavor(Flavor::develop);
    switcher->resetToPrimary();
    appLogger().clearHistory();

    signIn();
    primary.route("POST", api(QStringLiteral("/auth/token")),
                  FakeRoute::json(200, {{"access_token", "acc-TOKEN-second"}, {"refresh_token", "ref-TOKEN-second"}}));
    ASSERT_TRUE(await(auth->requestRefreshToken()).isSuccess());
    routeUserBehindRelogin();
    primary.route("POST", api(QStringLiteral("/set-password")), FakeRoute::json(200, {{"detail", "ok"}}));
    // The new password is saved by the settings repository, and the later re-login must send it
    // instead of the sign-in password.
    ASSERT_TRUE(await(settings->updatePassword(BodyMap{{"password", str(kNewPassword)}})).isSuccess());
    ASSERT_TRUE(await(settings->fetchUser()).isSuccess());  // a 401, the re-login, the repetition
    EXPECT_EQ(lastReloginPassword(), str(kNewPassword));
    EXPECT_TRUE(await(auth->requestLogout()));
    // The final refresh is refused so the log also covers a failure answer.
    primary.route("POST", api(QStringLiteral("/auth/token")), FakeRoute::json(401, {{"detail", "expired"}}));
    EXPECT_TRUE(await(auth->requestRefreshToken()).isFailure());

    const QString log = storage_test::loggedText();
    // Without these checks an empty log would pass the secret search below.
    ASSERT_TRUE(log.contains(QStringLiteral("/auth"))) << "the develop flavor logs its requests";
    ASSERT_TRUE(log.contains(QStringLiteral("/user/login")));
    for (const QString &secret : {kPassword, kNewPassword, kAccess, kRefresh, kRelogin,
                                  QStringLiteral("acc-TOKEN-second"), QStringLiteral("ref-TOKEN-second")})
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
}

namespace {

// One route description for the backend program. "once" makes a route answer a single time, so the
// 401 on "/user" below comes first and the next matching route answers after it.
json route(const char *method, const QString &path, int status, const json &body, bool once = false) {
    return {{"method", method}, {"path", str(api(path))}, {"status", status}, {"body", body}, {"once", once}};
}

}  // namespace

TEST(AccountAgainstTheBackendProgram, SignInReloginSignOutAndNoSilentSignInAfterwards) {
    fake::FakeBackendProcess backend;
    const json routes = json::array({
        route("POST", QStringLiteral("/auth"), 200, {{"access_token", str(kAccess)}, {"refresh_token", str(kRefresh)}}),
        route("GET", QStringLiteral("/user"), 401, {{"detail", "Token expired."}}, true),
        route("POST", QStringLiteral("/user/login"), 200, {{"token", str(kRelogin)}}),
        route("GET", QStringLiteral("/user"), 200, {{"email", str(kEmail)}, {"id", 3}}),
        route("GET", QStringLiteral("/tags"), 200, {{{"id", 1}, {"value", "work"}, {"color", "green"}}}),
        route("GET", QStringLiteral("/accessips"), 401, {{"detail", "Token expired."}}),
    });
    ASSERT_TRUE(backend.start(routes));
    backend.trustProcessWide();
    // Both hosts point at the same process, so even a failover would be counted in
    // backend.requests().
    test::ScopedEnv primaryHost("TAVRINOR_API_HOST_PRIMARY", backend.hostPort());
    test::ScopedEnv fallbackHost("TAVRINOR_API_HOST_FALLBACK", backend.hostPort());
    EnvConstants::setFlavor(Flavor::production);

    // The stack of AccountStack, without the in-process backends.
    storage_test::PreferenceFolder folder;
    QTemporaryDir databaseDir;
    auto preferences = std::make_shared<AppPreferences>(JsonPreferenceStore::open(folder.filePath()),
                                                        std::make_shared<FakeSecretKeyStore>());
    auto database = std::make_shared<AppDatabase>(test::await(LocalStoreModule::provideStore(databaseDir.path())));
    const AccountRepositories repositories(preferences, database, std::make_shared<ApiBaseUrlSwitcher>());
    AuthRepository &auth = *repositories.auth;
    SettingsRepository &settings = *repositories.settings;

    ASSERT_TRUE(test::await(auth.requestLogin(loginBody())).isSuccess());
    EXPECT_TRUE(test::await(auth.fetchIsAuth()));
    const Result<UserModel> user = test::await(settings.fetchUser());  // 401 once, re-login, repetition
    ASSERT_TRUE(user.isSuccess());
    EXPECT_EQ(user.value(), (UserModel{.id = 3, .email = kEmail}));
    const auto tags = test::await(settings.fetchTags(QueryMap{{"limit", 1}, {"offset", 0}}));
    ASSERT_TRUE(tags.isSuccess());
    EXPECT_TRUE(tags.value().isNext);
    EXPECT_EQ(tags.value().items,
              (QList<TagsModel>{{.id = 1, .value = QStringLiteral("work"), .color = TagsColor::green}}));

    EXPECT_TRUE(test::await(auth.requestLogout()));
    EXPECT_FALSE(test::await(auth.fetchIsAuth()));
    // Signed out, a 401 is final: no silent sign-in with a stored password.
    const auto accessIps = test::await(settings.fetchAccessIp(QueryMap{{"limit", 100}, {"offset", 0}}));
    ASSERT_TRUE(accessIps.isFailure());
    EXPECT_EQ(accessIps.error(), RemoteExceptions::refreshTokenFailed());

    const QList<json> requests = backend.requests();
    QStringList seen;
    for (const json &request : requests)
        seen << QString::fromStdString(request["method"].get<std::string>() + " " + request["path"].get<std::string>());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("POST ") + api(QStringLiteral("/auth")),
                                 QStringLiteral("GET ") + api(QStringLiteral("/user")),
                                 QStringLiteral("POST ") + api(QStringLiteral("/user/login")),
                                 QStringLiteral("GET ") + api(QStringLiteral("/user")),
                                 QStringLiteral("GET ") + api(QStringLiteral("/tags")),
                                 QStringLiteral("GET ") + api(QStringLiteral("/accessips"))}));
    ASSERT_EQ(requests.size(), 6);
    // The sign-in body arrives as compact JSON with its keys in the order loginBody builds them.
    EXPECT_EQ(requests[0]["body"],
              str(QStringLiteral(R"({"email":"user@example.com","password":"Pw-5ecret-Alpha","p":1})")));
}
