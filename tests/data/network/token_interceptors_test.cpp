/*
 * Exercises the proxy client's two token interceptors against two in-process fake backends. One
 * interceptor adds a bearer header from the token store. The other answers a 401 by signing in
 * again through the refresh repository with the stored e-mail and password, saving the new token
 * and repeating the request once. The fixture shares one store and one base-URL switcher between
 * the client and the repository, and both backends accept only "new-token" on the proxy route
 * while their login route hands that token out, so a first request with "old-token" runs 401,
 * login, retry. Single tests replace routes on the primary backend to force each failure path.
 */
#include <gtest/gtest.h>

#include "data/network/auth/in_memory_token_store.h"
#include "data/network/auth/refresh_token_repository_impl.h"
#include "data/network/clients/auth_app_server_api_client.h"
#include "data/network/clients/directory_app_server_api_client.h"
#include "data/network/clients/proxy_app_server_api_client.h"
#include "network_test_support.h"

using fake::FakeRoute;
using fake::RecordedRequest;
using json = nlohmann::ordered_json;

namespace {

// Full server paths; the client itself is called with "/proxy", and the tests expect that call to
// land on kProxy.
const QString kProxy = QStringLiteral("/api/web/v1/1/proxy");
const QString kLogin = QStringLiteral("/api/web/v1/1/user/login");

class TokenTest : public nettest::TwoBackends {
protected:
    void SetUp() override {
        nettest::TwoBackends::SetUp();
        switcher = std::make_shared<ApiBaseUrlSwitcher>();
        // Credentials plus a stale token, so the first proxy call is always refused and a re-login
        // has something to send.
        store = std::make_shared<InMemoryTokenStore>(QStringLiteral("user@example.com"), QStringLiteral("s3cret-pw"),
                                                     QStringLiteral("old-token"));
        // Shares the switcher with the client, so after a failover the re-login goes to the same
        // backend as the request it rescues.
        refresh = std::make_shared<RefreshTokenRepositoryImpl>(store, switcher);
        proxy = std::make_unique<ProxyAppServerApiClient>(std::make_shared<AccessTokenInterceptor>(store),
                                                          std::make_shared<UpdateTokenInterceptor>(store, refresh),
                                                          switcher);
        // The proxy route accepts only the new token.
        for (auto *backend : {&primary, &fallback}) {
            // Registered on both backends so the failover test finds the same behaviour on the
            // fallback.
            backend->route("GET", kProxy, [](const RecordedRequest &r) {
                return r.header("authorization") == QByteArray("Bearer new-token")
                           ? FakeRoute::json(200, {{"id", 1}})
                           : FakeRoute::json(401, {{"detail", "Token expired."}});
            });
            backend->route("POST", kLogin, FakeRoute::json(200, {{"token", "new-token"}, {"refresh", "r"}}));
        }
    }

    QCoro::Task<json> getProxy() { return proxy->request<json>(RestMethod::get, QStringLiteral("/proxy")); }

    std::shared_ptr<ApiBaseUrlSwitcher> switcher;
    std::shared_ptr<InMemoryTokenStore> store;
    std::shared_ptr<RefreshTokenRepositoryImpl> refresh;
    std::unique_ptr<ProxyAppServerApiClient> proxy;
};

}  // namespace

// Traced: the GET with "Bearer old-token" gets 401, then a POST login carries the stored
// credentials and no authorization header, then the GET with "Bearer new-token" gets {"id":1}.
// Exactly three requests hit the primary, and the store keeps the new token.
TEST_F(TokenTest, A401SignsInOnceStoresTheTokenAndRepeatsWithIt) {
    EXPECT_EQ(test::await(getProxy()), (json{{"id", 1}}));

    ASSERT_EQ(primary.requestCount("POST", kLogin), 1);
    const auto requests = primary.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].header("authorization"), QByteArray("Bearer old-token"));
    EXPECT_EQ(requests[1].path, kLogin);
    EXPECT_EQ(requests[1].jsonBody(), (json{{"username", "user@example.com"}, {"password", "s3cret-pw"}}));
    EXPECT_FALSE(requests[1].header("authorization"));
    EXPECT_EQ(requests[2].header("authorization"), QByteArray("Bearer new-token"));
    EXPECT_EQ(store->storedAccessToken(), QStringLiteral("new-token"));
}

TEST_F(TokenTest, ASecond401EndsAsTheSharedRefreshFailedInstance) {
    // Every proxy answer is 401 here, so the repeated request after the login fails too. The
    // client gives up after one login and two GETs rather than looping, and reports the shared
    // refreshTokenFailed value.
    primary.route("GET", kProxy, FakeRoute::json(401, {{"detail", "no"}}));
    const RemoteExceptionPtr e = nettest::awaitRemoteFailure(getProxy());
    EXPECT_EQ(e, RemoteExceptions::refreshTokenFailed());
    EXPECT_EQ(primary.requestCount("POST", kLogin), 1);
    EXPECT_EQ(primary.requestCount("GET", kProxy), 2);
}

// The first two cases stop before any login request; the last three send one login whose answer
// yields no token. In all five the caller sees refreshTokenFailed and the stored token stays
// "old-token".
TEST_F(TokenTest, NoReloginWithoutStoredCredentialsOrWithoutANewToken) {
    struct Case {
        const char *name;
        QString email;
        QString password;
        std::optional<FakeRoute> loginAnswer;
        int logins;
    };
    const std::vector<Case> cases = {
        {"no e-mail", QString(), QStringLiteral("pw"), std::nullopt, 0},
        {"no password", QStringLiteral("u@x"), QString(), std::nullopt, 0},
        {"answer without token", QStringLiteral("u@x"), QStringLiteral("pw"), FakeRoute::json(200, {{"ok", true}}), 1},
        {"login refused", QStringLiteral("u@x"), QStringLiteral("pw"), FakeRoute::json(400, {{"detail", "bad"}}), 1},
        {"login answer not an object", QStringLiteral("u@x"), QStringLiteral("pw"), FakeRoute::text(200, "ok"), 1},
    };
    for (const auto &c : cases) {
        // Counts are per case, since routes and the request log otherwise carry over between
        // iterations.
        primary.clearRequests();
        store->setEmail(c.email);
        store->setPassword(c.password);
        store->setAccessToken(QStringLiteral("old-token"));
        // A replaced login route stays for the following cases, which is why the cases with no
        // answer of their own come first.
        if (c.loginAnswer) primary.route("POST", kLogin, *c.loginAnswer);
        EXPECT_EQ(nettest::awaitRemoteFailure(getProxy()), RemoteExceptions::refreshTokenFailed()) << c.name;
        EXPECT_EQ(primary.requestCount("POST", kLogin), c.logins) << c.name;
        EXPECT_EQ(store->storedAccessToken(), QStringLiteral("old-token")) << c.name;
    }
}

// Only a 401 triggers the re-login; a 403 reaches the caller as a server-defined error with its
// body intact.
TEST_F(TokenTest, A403PassesThroughUntouched) {
    primary.route("GET", kProxy, FakeRoute::json(403, {{"detail", "Forbidden."}}));
    const RemoteExceptionPtr e = nettest::awaitRemoteFailure(getProxy());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(e->httpErrorCode(), 403);
    EXPECT_EQ(e->generalMessages(), (json{{"detail", "Forbidden."}}));
    EXPECT_EQ(primary.requestCount("POST", kLogin), 0);
}

TEST_F(TokenTest, AfterAFailoverTheReloginAndTheReplayUseTheFallback) {
    // Both the client and the repository read this switcher, so the login and both GETs go to the
    // fallback and the primary sees nothing.
    switcher->setActiveUrl(fallbackUrl());
    EXPECT_EQ(test::await(getProxy()), (json{{"id", 1}}));
    EXPECT_EQ(primary.requestCount(), 0);
    EXPECT_EQ(fallback.requestCount("POST", kLogin), 1);
    EXPECT_EQ(fallback.requestCount("GET", kProxy), 2);
}

// The directory client is built without interceptors, and an empty stored token on the proxy
// client means no header at all rather than an empty bearer value.
TEST_F(TokenTest, AuthorizationHeaderOnlyWithAStoredTokenAndNeverOnTheDirectoryClient) {
    primary.route("GET", QStringLiteral("/api/web/v1/1/countries"), FakeRoute::json(200, json::array()));
    primary.route("GET", kProxy, FakeRoute::json(200, json::object()));
    DirectoryAppServerApiClient directory(switcher);
    test::await(directory.request<json>(RestMethod::get, QStringLiteral("/countries")));
    store->setAccessToken(QString());
    test::await(getProxy());
    for (const auto &r : primary.requests()) EXPECT_FALSE(r.header("authorization")) << r.path.toStdString();
}

// This client has the access-token interceptor but no update-token interceptor, so a 401 is
// returned as is. A JSON body gives serverDefined, an empty body gives serverUndefined still
// carrying 401, and no login is attempted.
TEST_F(TokenTest, TheAuthenticationClientReportsA401AsItIs) {
    AuthAppServerApiClient auth(std::make_shared<AccessTokenInterceptor>(store), switcher);
    primary.route("GET", QStringLiteral("/api/web/v1/1/user"), FakeRoute::json(401, {{"detail", "Token expired."}}));
    primary.route("GET", QStringLiteral("/api/web/v1/1/user/empty"), FakeRoute::text(401, "", "application/json"));
    const RemoteExceptionPtr defined =
        nettest::awaitRemoteFailure(auth.request<json>(RestMethod::get, QStringLiteral("/user")));
    ASSERT_TRUE(defined);
    EXPECT_EQ(defined->kind(), RemoteExceptionKind::serverDefined);
    const RemoteExceptionPtr undefined =
        nettest::awaitRemoteFailure(auth.request<json>(RestMethod::get, QStringLiteral("/user/empty")));
    ASSERT_TRUE(undefined);
    EXPECT_EQ(undefined->kind(), RemoteExceptionKind::serverUndefined);
    EXPECT_EQ(undefined->httpErrorCode(), 401);
    EXPECT_EQ(primary.requestCount("POST", kLogin), 0);
    EXPECT_EQ(auth.httpClient().settings().connectTimeout, std::chrono::milliseconds(10'000));
}

// The same interceptors and repository accept AppPreferences in place of InMemoryTokenStore. The
// first request still carries the saved token, and the refreshed one is written back through the
// preferences.
TEST_F(TokenTest, WorksOverThePreferenceStore) {
    const auto preferences = AppPreferences::createInMemory();
    ASSERT_TRUE(test::await(
        preferences->saveLoginInformation(QStringLiteral("user@example.com"), QStringLiteral("s3cret-pw"))));
    ASSERT_TRUE(test::await(preferences->saveAccessToken(QStringLiteral("old-token"))));
    ProxyAppServerApiClient client(
        std::make_shared<AccessTokenInterceptor>(preferences),
        std::make_shared<UpdateTokenInterceptor>(preferences,
                                                 std::make_shared<RefreshTokenRepositoryImpl>(preferences, switcher)),
        switcher);
    EXPECT_EQ(test::await(client.request<json>(RestMethod::get, QStringLiteral("/proxy"))), (json{{"id", 1}}));
    EXPECT_EQ(test::await(preferences->accessToken()), QStringLiteral("new-token"));
    EXPECT_EQ(primary.requests().first().header("authorization"), QByteArray("Bearer old-token"));
    EXPECT_EQ(primary.requestCount("POST", kLogin), 1);
}

// The login answer is delayed 200 ms, and waitForRequests makes sure it is in flight before the
// last shared pointer to the repository is dropped. The pending task must still finish, return the
// token and store it.
TEST_F(TokenTest, TheReloginFinishesWhenItsLastOwnerLetsGoMeanwhile) {
    auto slowLogin = FakeRoute::json(200, {{"token", "late-token"}});
    slowLogin.delayMs = 200;
    primary.route("POST", kLogin, slowLogin);
    auto repository = std::make_shared<RefreshTokenRepositoryImpl>(store, switcher);
    auto call = repository->refreshToken();
    ASSERT_TRUE(primary.waitForRequests(1));
    repository.reset();
    EXPECT_EQ(test::await(std::move(call)), QStringLiteral("late-token"));
    EXPECT_EQ(store->storedAccessToken(), QStringLiteral("late-token"));
}
