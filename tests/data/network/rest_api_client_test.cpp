/*
 * Integration tests for the REST clients against the fake TLS backends from TwoBackends. The
 * fixture adds a base URL switcher and an in-memory token store preloaded with credentials and a
 * stale token, and builds fresh access and update token interceptors on demand. The same switcher
 * goes to every client and to the refresh repository inside update(), so failover state is shared
 * within a test. The tests cover interceptor chains and timeouts, request encoding per method,
 * decoding, error bodies, cancellation, redaction in develop logs, and when logging is decided.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "data/network/auth/in_memory_token_store.h"
#include "data/network/auth/refresh_token_repository_impl.h"
#include "data/network/clients/auth_app_server_api_client.h"
#include "data/network/clients/balance_app_server_api_client.h"
#include "data/network/clients/directory_app_server_api_client.h"
#include "data/network/clients/extend_app_server_api_client.h"
#include "data/network/clients/orders_app_server_api_client.h"
#include "data/network/clients/proxy_app_server_api_client.h"
#include "data/network/clients/server_health_app_server_api_client.h"
#include "data/network/clients/settings_app_server_api_client.h"
#include "data/network/mappers/base_error_response_mapper.h"
#include "network_test_support.h"

using fake::FakeRoute;
using json = nlohmann::ordered_json;

namespace {

class RestApiClientTest : public nettest::TwoBackends {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the backends are listening and the host variables are set
        // before anything here is built.
        nettest::TwoBackends::SetUp();
        switcher = std::make_shared<ApiBaseUrlSwitcher>();
        // Holds a user, a password and a stale token; the log test checks that none of these reach
        // the log.
        store = std::make_shared<InMemoryTokenStore>(QStringLiteral("user@example.com"),
                                                     QStringLiteral("pw-secret-123"), QStringLiteral("old-secret-000"));
    }
    // Each call makes a new interceptor over the same store, so all clients in a test share
    // tokens.
    std::shared_ptr<AccessTokenInterceptor> access() { return std::make_shared<AccessTokenInterceptor>(store); }
    std::shared_ptr<UpdateTokenInterceptor> update() {
        return std::make_shared<UpdateTokenInterceptor>(store,
                                                        std::make_shared<RefreshTokenRepositoryImpl>(store, switcher));
    }
    // Interceptor names, in the order the client holds them.
    static QStringList chain(RestApiClient &client) {
        QStringList names;
        for (const auto &i : client.httpClient().interceptors()) names << i->name();
        return names;
    }

    std::shared_ptr<ApiBaseUrlSwitcher> switcher;
    std::shared_ptr<InMemoryTokenStore> store;
};

struct RestItem {
    qint64 id = 0;
    static RestItem fromJson(const json &j) { return RestItem{JsonReaders::readInt(j, "id").value_or(0)}; }
};

}  // namespace

// Token clients put failover, update and access after the content-type and logger head. The auth
// client has no update step, directory has only failover, and health has neither and does not
// follow redirects. Connect, send and receive share one timeout: 90 s, 10 s for auth, 5 s for
// health.
TEST_F(RestApiClientTest, EachClientHasItsChainTimeoutsAndRedirectRule) {
    const QStringList head = {"ContentTypeInterceptor", "FlavorAwareHttpLogger"};
    const QStringList tokens =
        head + QStringList{"DomainFailoverInterceptor", "UpdateTokenInterceptor", "AccessTokenInterceptor"};
    struct Case {
        const char *name;
        std::unique_ptr<RestApiClient> client;
        QStringList chain;
        std::chrono::milliseconds timeout;
        bool followsRedirects;
    };
    using std::chrono::milliseconds;
    Case cases[] = {
        {"proxy", std::make_unique<ProxyAppServerApiClient>(access(), update(), switcher), tokens, milliseconds(90'000),
         true},
        {"orders", std::make_unique<OrdersAppServerApiClient>(access(), update(), switcher), tokens,
         milliseconds(90'000), true},
        {"settings", std::make_unique<SettingsAppServerApiClient>(access(), update(), switcher), tokens,
         milliseconds(90'000), true},
        {"balance", std::make_unique<BalanceAppServerApiClient>(access(), update(), switcher), tokens,
         milliseconds(90'000), true},
        {"extend", std::make_unique<ExtendAppServerApiClient>(access(), update(), switcher), tokens,
         milliseconds(90'000), true},
        {"auth", std::make_unique<AuthAppServerApiClient>(access(), switcher),
         head + QStringList{"DomainFailoverInterceptor", "AccessTokenInterceptor"}, milliseconds(10'000), true},
        {"directory", std::make_unique<DirectoryAppServerApiClient>(switcher),
         head + QStringList{"DomainFailoverInterceptor"}, milliseconds(90'000), true},
        {"health", std::make_unique<ServerHealthAppServerApiClient>(switcher, fallbackUrl()), head, milliseconds(5'000),
         false},
    };
    for (auto &c : cases) {
        EXPECT_EQ(chain(*c.client), c.chain) << c.name;
        const HttpSettings &o = c.client->httpClient().settings();
        EXPECT_EQ(o.connectTimeout, c.timeout) << c.name;
        EXPECT_EQ(o.sendTimeout, c.timeout) << c.name;
        EXPECT_EQ(o.receiveTimeout, c.timeout) << c.name;
        EXPECT_EQ(o.followRedirects, c.followsRedirects) << c.name;
    }
    // Index 7 is health, which keeps the URL passed to its constructor. Index 0 is proxy, which
    // starts at primary.
    EXPECT_EQ(cases[7].client->httpClient().settings().baseUrl, fallbackUrl());
    EXPECT_EQ(cases[0].client->httpClient().settings().baseUrl, primaryUrl());
}

TEST_F(RestApiClientTest, GetSendsNoBodyAndOtherMethodsSendIt) {
    // The "*" route answers any method, so one route serves all five calls.
    primary.route("*", QStringLiteral("/api/web/v1/1/tags"), FakeRoute::json(200, json::object()));
    DirectoryAppServerApiClient client(switcher);
    const json body = {{"name", "a"}};
    for (RestMethod method :
         {RestMethod::get, RestMethod::post, RestMethod::put, RestMethod::patch, RestMethod::delete_}) {
        test::await(client.request<json>(method, QStringLiteral("/tags"),
                                         RestCall{.body = body, .queryParameters = {{"limit", 100}}}));
    }
    const auto requests = primary.requests();
    ASSERT_EQ(requests.size(), 5);
    const QList<QByteArray> verbs = {"GET", "POST", "PUT", "PATCH", "DELETE"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(requests[i].method, verbs[i]);
        EXPECT_EQ(requests[i].rawQuery, QStringLiteral("limit=100"));
        // Only GET, at index 0, goes out without a body, while the query string is sent with every
        // method.
        EXPECT_EQ(requests[i].body.isEmpty(), i == 0) << verbs[i].constData();
    }
}

TEST_F(RestApiClientTest, DecodedResultsAndDecoderFailures) {
    primary.route("GET", QStringLiteral("/api/web/v1/1/items"), FakeRoute::json(200, {{{"id", 1}}, {{"id", "two"}}}));
    DirectoryAppServerApiClient client(switcher);
    // The second id is text, so decoding throws JsonTypeError, which the client reports as unknown
    // with that root rather than as a transport failure.
    const RemoteExceptionPtr e =
        nettest::awaitRemoteFailure(client.request<QList<RestItem>>(RestMethod::get, QStringLiteral("/items")));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), RemoteExceptionKind::unknown);
    ASSERT_TRUE(e->rootException());
    EXPECT_EQ(e->rootException()->type, QStringLiteral("JsonTypeError"));
    EXPECT_TRUE(e->rootException()->message.contains(QStringLiteral("\"id\"")));

    // The route is registered again with a new answer. The fractional id 2.7 is truncated to 2.
    primary.route("GET", QStringLiteral("/api/web/v1/1/items"), FakeRoute::json(200, {{{"id", 1}}, {{"id", 2.7}}}));
    const QList<RestItem> items =
        test::await(client.request<QList<RestItem>>(RestMethod::get, QStringLiteral("/items")));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].id, 2);
}

TEST_F(RestApiClientTest, ErrorBodiesOverTheWire) {
    EnvConstants::setFlavor(Flavor::develop);  // one URL: nothing is repeated elsewhere
    struct Case {
        const char *name;
        FakeRoute answer;
        RemoteExceptionKind kind;
        qint64 code;
        json messages;
        bool hasRoot;
    };
    // An empty body sent as application/json gives serverUndefined with a root, while an empty
    // text/plain body gives serverDefined with an empty "error".
    const std::vector<Case> cases = {
        {"400 field lists",
         FakeRoute::json(400, {{"email", {"Enter a valid email."}}, {"password", {"Too short.", "x"}}}),
         RemoteExceptionKind::serverDefined, 400, json{{"email", "Enter a valid email."}, {"password", "Too short."}},
         false},
        {"403 text map", FakeRoute::json(403, {{"detail", "Forbidden."}, {"code", "denied"}}),
         RemoteExceptionKind::serverDefined, 403, json{{"detail", "Forbidden."}, {"code", "denied"}}, false},
        {"500 html", FakeRoute::text(500, "<html><body>Oops</body></html>", "text/html"),
         RemoteExceptionKind::serverDefined, 500, json{{"error", "<html><body>Oops</body></html>"}}, false},
        {"502 empty json", FakeRoute::text(502, "", "application/json"), RemoteExceptionKind::serverUndefined, 502,
         json::object(), true},
        {"empty text", FakeRoute::text(418, "", "text/plain"), RemoteExceptionKind::serverDefined, 418,
         json{{"error", ""}}, false},
    };
    DirectoryAppServerApiClient client(switcher);
    for (const auto &c : cases) {
        primary.route("GET", QStringLiteral("/api/web/v1/1/fail"), c.answer);
        const RemoteExceptionPtr e =
            nettest::awaitRemoteFailure(client.request<json>(RestMethod::get, QStringLiteral("/fail")));
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(e->kind(), c.kind) << c.name;
        EXPECT_EQ(e->httpErrorCode(), c.code) << c.name;
        EXPECT_EQ(e->generalMessages(), c.messages) << c.name;
        EXPECT_EQ(e->rootException().has_value(), c.hasRoot) << c.name;
    }
    // A malformed error body leaves request as its own error.
    primary.route("GET", QStringLiteral("/api/web/v1/1/fail"), FakeRoute::json(400, json::object()));
    // The expected type is ErrorBodyFormatError itself, not RemoteFailure.
    EXPECT_TRUE(
        nettest::awaitFailure<ErrorBodyFormatError>(client.request<json>(RestMethod::get, QStringLiteral("/fail"))));
}

TEST_F(RestApiClientTest, CancellationIsTheSharedConstantEveryTime) {
    // neverAnswer leaves the request hanging, so only the cancel token can end it.
    primary.route("GET", QStringLiteral("/api/web/v1/1/slow"), FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    DirectoryAppServerApiClient client(switcher);
    for (int i = 0; i < 2; ++i) {
        auto token = std::make_shared<CancelToken>();
        // Cancels 30 ms later from the event loop. The lambda holds the shared_ptr, so the token
        // outlives the request call.
        QTimer::singleShot(30, token.get(), [token] { token->cancel(); });
        const RemoteExceptionPtr e = nettest::awaitRemoteFailure(
            client.request<json>(RestMethod::get, QStringLiteral("/slow"), {.cancelToken = token}));
        // Checked by pointer identity on both iterations.
        EXPECT_EQ(e, RemoteExceptions::cancellation());
    }
    EXPECT_EQ(switcher->index(), 0);  // a cancellation never switches
}

TEST_F(RestApiClientTest, DevelopLogOfASignInAndATokenRefreshHoldsNoSecret) {
    EnvConstants::setFlavor(Flavor::develop);
    // A login carrying the store's password gets the one token the proxy route accepts; any other
    // login gets a different token.
    primary.route("POST", QStringLiteral("/api/web/v1/1/user/login"), [](const fake::RecordedRequest &r) {
        const bool silent = r.jsonBody().value("password", std::string()) == "pw-secret-123";
        return FakeRoute::json(200, {{"token", silent ? "new-secret-999" : "tok-secret-456"},
                                     {"refresh", "ref-secret-789"},
                                     {"user", {{"email", "user@example.com"}, {"access_token", "acc-secret-321"}}}});
    });
    // Only that token gets a 200 here; every other request gets a 401. The proxy call therefore
    // succeeds only once the client sends that token, whether from the store or from a refresh.
    primary.route("GET", QStringLiteral("/api/web/v1/1/proxy"), [](const fake::RecordedRequest &r) {
        return r.header("authorization") == QByteArray("Bearer new-secret-999")
                   ? FakeRoute::json(200, {{"id", 1}, {"password", "proxy-secret-555"}})
                   : FakeRoute::json(401, {{"detail", "Token expired."}});
    });
    AuthAppServerApiClient auth(access(), switcher);
    test::await(auth.request<json>(RestMethod::post, QStringLiteral("/user/login"),
                                   {.body = json{{"username", "user@example.com"}, {"password", "pw-secret-123"}}}));
    ProxyAppServerApiClient proxy(access(), update(), switcher);
    test::await(proxy.request<json>(RestMethod::get, QStringLiteral("/proxy")));

    QString all;
    // Each entry's text and its error object are searched.
    for (const auto &entry : appLogger().history()) all += entry.text + QLatin1Char('\n') + entry.errorObject;
    // The request line is logged in full, but the password and the bearer value appear masked.
    EXPECT_TRUE(all.contains(QStringLiteral("→ POST https://") + primary.hostPort() + "/api/web/v1/1/user/login"));
    EXPECT_TRUE(all.contains(QStringLiteral("\"password\":\"***\"")));
    EXPECT_TRUE(all.contains(QStringLiteral("Authorization: Bearer ***")));
    // Every credential and token must be absent, including the stale stored token and a password
    // member inside a success response.
    for (const char *secret : {"pw-secret-123", "tok-secret-456", "ref-secret-789", "new-secret-999", "acc-secret-321",
                               "old-secret-000", "proxy-secret-555"}) {
        EXPECT_FALSE(all.contains(QLatin1String(secret))) << secret;
    }
}

TEST_F(RestApiClientTest, LoggingIsDecidedPerRequestWhenItIsSent) {
    auto slow = FakeRoute::json(200, {{"which", "early"}});
    // The delay keeps the early request in flight while the flavor changes.
    slow.delayMs = 300;
    primary.route("GET", QStringLiteral("/api/web/v1/1/early"), slow);
    primary.route("GET", QStringLiteral("/api/web/v1/1/late"), FakeRoute::json(200, {{"which", "late"}}));
    DirectoryAppServerApiClient client(switcher);

    auto early = client.request<json>(RestMethod::get, QStringLiteral("/early"));
    // Ensures the early request has already been sent under production before the switch.
    ASSERT_TRUE(primary.waitForRequests(1));
    EnvConstants::setFlavor(Flavor::develop);
    switcher->setActiveUrl(primaryUrl());  // the develop list is the primary backend here
    test::await(client.request<json>(RestMethod::get, QStringLiteral("/late")));
    test::await(std::move(early));

    QStringList http;
    for (const auto &entry : appLogger().history()) {
        if (entry.text.startsWith(QStringLiteral("[HTTP]"))) http << entry.text;
    }
    // Only the late request, sent under develop, is logged, both its outgoing line and its 200
    // reply. The early request was sent under production, so it logs nothing even though its reply
    // arrives after the switch.
    ASSERT_EQ(http.size(), 2) << http.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(http[0].contains(QStringLiteral("→ GET")) && http[0].contains(QStringLiteral("/late")));
    EXPECT_TRUE(http[1].contains(QStringLiteral("← 200 GET")) && http[1].contains(QStringLiteral("/late")));
}
