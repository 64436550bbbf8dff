/*
 * Tests HttpClient directly against the fake TLS backends. It covers body decoding by content
 * type, query and JSON body encoding, error statuses, the connect and receive time-outs,
 * cancellation, transport failure types, redirects with bearer tokens and the interceptor chain.
 * The client helper uses the primary origin as the base URL when the settings leave it empty, and
 * withTimeouts builds settings that change only the three time-outs. ScriptedInterceptor appends
 * "name:phase" to a shared journal on each hook, and a test can swap in request and error
 * behaviour through its std::function members. The journal then shows the chain's order and where
 * it stopped.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "data/network/http/http_client.h"
#include "network_test_support.h"

using fake::FakeRoute;
using nettest::awaitFailure;

namespace {

class HttpClientTest : public nettest::TwoBackends {
protected:
    // Settings with a non-empty base URL are kept, which lets a test point a client at the
    // fallback.
    std::unique_ptr<HttpClient> client(HttpSettings settings = {}) {
        if (settings.baseUrl.isEmpty()) settings.baseUrl = primary.origin();
        return std::make_unique<HttpClient>(std::move(settings));
    }
    static HttpSettings withTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds send,
                                     std::chrono::milliseconds receive) {
        HttpSettings o;
        o.connectTimeout = connect;
        o.sendTimeout = send;
        o.receiveTimeout = receive;
        return o;
    }
};

// A link that records what it saw, and answers the way it is told.
class ScriptedInterceptor : public Interceptor {
public:
    // The journal is borrowed, not owned, so it must outlive the interceptor. In the chain test
    // the local QStringList is declared first and is therefore destroyed last.
    ScriptedInterceptor(QString name, QStringList *journal) : m_name(std::move(name)), m_journal(journal) {}
    // When this is empty, the hook passes on with InterceptorStep::next().
    std::function<InterceptorStep(HttpRequest &)> request;
    std::function<InterceptorStep(TransportException &)> error;

    QCoro::Task<InterceptorStep> onRequest(HttpRequest &options) override {
        *m_journal << m_name + QStringLiteral(":request");
        co_return request ? request(options) : InterceptorStep::next();
    }
    QCoro::Task<InterceptorStep> onResponse(HttpResponse &) override {
        *m_journal << m_name + QStringLiteral(":response");
        co_return InterceptorStep::next();
    }
    QCoro::Task<InterceptorStep> onError(TransportException &e) override {
        *m_journal << m_name + QStringLiteral(":error");
        co_return error ? error(e) : InterceptorStep::next();
    }
    QString name() const override { return m_name; }

private:
    QString m_name;
    QStringList *m_journal;
};

}  // namespace

TEST_F(HttpClientTest, DecodesBodiesByContentType) {
    struct Case {
        FakeRoute route;
        nlohmann::ordered_json expected;
    };
    // A JSON body keeps its members. An empty application/json body becomes null, while empty text
    // stays an empty string. A +json media type is parsed as JSON, and other types keep their text
    // as a string.
    const std::vector<Case> cases = {
        {FakeRoute::json(200, {{"b", 1}, {"a", 2}}), {{"b", 1}, {"a", 2}}},
        {FakeRoute::text(200, "<html>hi</html>", "text/html"), "<html>hi</html>"},
        {FakeRoute::text(200, "", "text/plain"), ""},
        {FakeRoute::text(200, "", "application/json"), nullptr},
        {FakeRoute::text(200, "{\"x\":true}", "application/problem+json"), {{"x", true}}},
        {FakeRoute::text(200, "caf\xc3\xa9 \xff", "text/plain"), "caf\xc3\xa9 \xef\xbf\xbd"},
    };
    auto c = client();
    for (const auto &testCase : cases) {
        primary.route("GET", QStringLiteral("/body"), testCase.route);
        const HttpResponse response = test::await(c->request({.path = QStringLiteral("/body")}));
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_EQ(response.data, testCase.expected) << response.data.dump();
        // Key order of the server survives.
        if (response.data.is_object()) {
            // Only the first key is compared: "b" comes before "a", which sorting would reverse.
            EXPECT_EQ(response.data.begin().key(), testCase.expected.begin().key());
        }
    }
}

TEST_F(HttpClientTest, SendsQueryAndJsonBodyAsTheRestClientEncodesThem) {
    primary.route("POST", QStringLiteral("/items"), FakeRoute::json(201, {{"ok", true}}));
    auto c = client();
    const nlohmann::ordered_json query = {
        {"limit", 100}, {"active", true}, {"ids", {1, 2, 3}}, {"name", "a b&c"}, {"flag", nullptr}};
    test::await(c->request({.method = "POST",
                            .path = QStringLiteral("/items"),
                            .queryParameters = query,
                            .body = nlohmann::ordered_json{{"z", 1}, {"a", "é"}}}));
    ASSERT_EQ(primary.requests().size(), 1);
    const auto r = primary.requests().first();
    // Arrays repeat the key once per element and booleans print as true. A null value leaves a
    // bare key, and the space and & in a value are percent-encoded. The order of the query object
    // is kept.
    EXPECT_EQ(r.rawQuery, QStringLiteral("limit=100&active=true&ids=1&ids=2&ids=3&name=a%20b%26c&flag"));
    EXPECT_EQ(r.queryValues(QStringLiteral("ids")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(r.header("content-type"), QByteArray("application/json"));
    // The body is compact JSON in insertion order, with the non-ASCII character sent as raw UTF-8
    // rather than escaped.
    EXPECT_EQ(r.body, QByteArray("{\"z\":1,\"a\":\"\xc3\xa9\"}"));
}

TEST_F(HttpClientTest, NonSuccessStatusIsABadResponseThatKeepsTheBody) {
    primary.route("GET", QStringLiteral("/missing"), FakeRoute::json(404, {{"detail", "Not found."}}));
    auto c = client();
    // A status outside the success range throws badResponse, and the parsed body stays on the
    // exception's response.
    auto e = awaitFailure<TransportException>(c->request({.path = QStringLiteral("/missing")}));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type(), TransportExceptionType::badResponse);
    EXPECT_EQ(e->statusCode(), 404);
    EXPECT_EQ(e->response()->data, (nlohmann::ordered_json{{"detail", "Not found."}}));
}

TEST_F(HttpClientTest, OwnTimersGiveTheirOwnTypes) {
    auto timeouts =
        withTimeouts(std::chrono::milliseconds(300), std::chrono::milliseconds(300), std::chrono::milliseconds(300));
    primary.route("*", QStringLiteral("/never"), FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    // The body is delayed 1500 ms, well past the 300 ms receive time-out.
    auto slow = FakeRoute::json(200, {{"long", std::string(64, 'x')}});
    slow.fault = FakeRoute::Fault::slowBody;
    slow.delayMs = 1500;
    primary.route("GET", QStringLiteral("/slow"), slow);

    auto c = client(timeouts);
    auto never = awaitFailure<TransportException>(c->request({.path = QStringLiteral("/never")}));
    ASSERT_TRUE(never);
    EXPECT_EQ(never->type(), TransportExceptionType::receiveTimeout);
    // Even after a 200,000-byte upload, a server that never answers gives receiveTimeout, not
    // sendTimeout.
    auto neverAfterBody = awaitFailure<TransportException>(
        c->request({.method = "POST",
                    .path = QStringLiteral("/never"),
                    .body = nlohmann::ordered_json{{"big", std::string(200'000, 'b')}}}));
    ASSERT_TRUE(neverAfterBody);
    EXPECT_EQ(neverAfterBody->type(), TransportExceptionType::receiveTimeout);
    // A body that arrives too late is also reported as receiveTimeout.
    auto stalledBody = awaitFailure<TransportException>(c->request({.path = QStringLiteral("/slow")}));
    ASSERT_TRUE(stalledBody);
    EXPECT_EQ(stalledBody->type(), TransportExceptionType::receiveTimeout);

    // A server that accepts but never completes the TLS handshake.
    fallback.setStalled(true);
    // Only the base URL changes; the 300 ms time-outs carry over to the stalled server.
    timeouts.baseUrl = fallback.origin();
    auto stalled = client(timeouts);
    auto connect = awaitFailure<TransportException>(stalled->request({.path = QStringLiteral("/x")}));
    ASSERT_TRUE(connect);
    EXPECT_EQ(connect->type(), TransportExceptionType::connectionTimeout);
}

TEST_F(HttpClientTest, TimeoutsAreScaledThroughTimeScale) {
    test::ScopedTimeScale scale(0.005);  // 90 s → 450 ms
    primary.route("GET", QStringLiteral("/never"), FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    auto c = client();
    QElapsedTimer clock;
    clock.start();
    auto e = awaitFailure<TransportException>(c->request({.path = QStringLiteral("/never")}));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type(), TransportExceptionType::receiveTimeout);
    // The 5 s bound holds only if the default receive time-out was scaled down.
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(HttpClientTest, CancellationIsItsOwnType) {
    primary.route("GET", QStringLiteral("/never"), FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    auto c = client();
    auto token = std::make_shared<CancelToken>();
    // The token is also the timer's context object, so the timer is dropped if the token is
    // destroyed first.
    QTimer::singleShot(50, token.get(), [token] { token->cancel(); });
    auto e = awaitFailure<TransportException>(c->request({.path = QStringLiteral("/never"), .cancelToken = token}));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type(), TransportExceptionType::cancel);
}

TEST_F(HttpClientTest, TransportFailuresMapToTheirTypes) {
    fake::FakeBackend untrusted;
    ASSERT_TRUE(untrusted.listenTls(fake::TestCertificates::untrusted()));
    primary.route("GET", QStringLiteral("/close"), FakeRoute::failing(FakeRoute::Fault::closeWithoutResponse));
    // Nothing listens on this port, so a connection to it is refused.
    const quint16 closedPort = test::freeLocalPort();

    struct Case {
        QString url;
        TransportExceptionType type;
    };
    const std::vector<Case> cases = {
        {untrusted.origin() + QStringLiteral("/x"), TransportExceptionType::badCertificate},
        {primary.origin() + QStringLiteral("/close"), TransportExceptionType::connectionError},
        {QStringLiteral("https://127.0.0.1:%1/x").arg(closedPort), TransportExceptionType::connectionError},
    };
    auto c = client();
    for (const auto &testCase : cases) {
        // The path is a full URL here and replaces the base URL, so each case reaches its own
        // server.
        auto e = awaitFailure<TransportException>(c->request({.path = testCase.url}));
        ASSERT_TRUE(e) << testCase.url.toStdString();
        EXPECT_EQ(e->type(), testCase.type) << testCase.url.toStdString() << " " << e->what();
    }
    EXPECT_EQ(untrusted.requestCount(), 0);  // nothing was sent to the untrusted server
}

TEST_F(HttpClientTest, RedirectsWithABearerTokenStayOnTheSameOrigin) {
    primary.route("GET", QStringLiteral("/target"), FakeRoute::json(200, {{"where", "primary"}}));
    fallback.route("GET", QStringLiteral("/target"), FakeRoute::json(200, {{"where", "fallback"}}));
    primary.route("GET", QStringLiteral("/same"), FakeRoute::redirect(302, primary.origin() + "/target"));
    primary.route("GET", QStringLiteral("/cross"), FakeRoute::redirect(302, fallback.origin() + "/target"));
    primary.route("GET", QStringLiteral("/moved"), FakeRoute::redirect(301, primary.origin() + "/target"));
    auto c = client();
    HttpHeaders bearer;
    bearer.set("Authorization", "Bearer secret-token");

    const auto get = [&](const QString &path, const HttpHeaders &headers, std::optional<HttpSettings> settings = {}) {
        return c->request({.path = path, .headers = headers, .settings = std::move(settings)});
    };
    EXPECT_EQ(test::await(get(QStringLiteral("/same"), bearer)).data["where"], "primary");
    // Without an Authorization header, a cross-origin redirect is followed.
    EXPECT_EQ(test::await(get(QStringLiteral("/cross"), {})).data["where"], "fallback");

    // With the bearer header, the same redirect is not followed and comes back as badResponse with
    // status 302.
    auto refused = awaitFailure<TransportException>(get(QStringLiteral("/cross"), bearer));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->type(), TransportExceptionType::badResponse);
    EXPECT_EQ(refused->statusCode(), 302);
    EXPECT_EQ(fallback.requestCount(), 1);  // only the redirect without a token got there

    HttpSettings noFollow = c->settings();
    noFollow.followRedirects = false;
    // With followRedirects false, even a same-origin 301 is not followed.
    auto notFollowed = awaitFailure<TransportException>(get(QStringLiteral("/moved"), {}, noFollow));
    ASSERT_TRUE(notFollowed);
    EXPECT_EQ(notFollowed->type(), TransportExceptionType::badResponse);
    EXPECT_EQ(notFollowed->statusCode(), 301);
}

TEST_F(HttpClientTest, ChainRunsInOrderForRequestsResponsesAndErrors) {
    primary.route("GET", QStringLiteral("/ok"), FakeRoute::json(200, {{"ok", true}}));
    primary.route("GET", QStringLiteral("/fail"), FakeRoute::json(500, {{"error", "boom"}}));
    QStringList journal;
    auto c = client();
    auto a = std::make_shared<ScriptedInterceptor>(QStringLiteral("a"), &journal);
    auto b = std::make_shared<ScriptedInterceptor>(QStringLiteral("b"), &journal);
    c->addInterceptor(a);
    c->addInterceptor(b);
    // The count is three, not two, because the client puts its own ContentTypeInterceptor ahead of
    // the added ones.
    ASSERT_EQ(c->interceptors().size(), 3);
    EXPECT_EQ(c->interceptors().first()->name(), QStringLiteral("ContentTypeInterceptor"));

    test::await(c->request({.path = QStringLiteral("/ok")}));
    // Responses pass through the chain in the same order as requests, not reversed.
    EXPECT_EQ(journal, (QStringList{"a:request", "b:request", "a:response", "b:response"}));

    journal.clear();
    EXPECT_TRUE(awaitFailure<TransportException>(c->request({.path = QStringLiteral("/fail")})));
    // A 500 goes to the error steps instead of the response steps.
    EXPECT_EQ(journal, (QStringList{"a:request", "b:request", "a:error", "b:error"}));

    // An error step may resolve the call; later error steps do not run.
    journal.clear();
    a->error = [](TransportException &e) {
        HttpResponse r;
        r.request = e.request();
        r.statusCode = 200;
        r.data = "recovered";
        // Resolving with this 200 response ends the call successfully despite the server's 500.
        return InterceptorStep::resolve(r);
    };
    EXPECT_EQ(test::await(c->request({.path = QStringLiteral("/fail")})).data, "recovered");
    EXPECT_EQ(journal, (QStringList{"a:request", "b:request", "a:error"}));

    // A request step that resolves skips the network and the response steps.
    journal.clear();
    const int before = primary.requestCount();
    b->request = [](HttpRequest &o) {
        HttpResponse r;
        r.request = o;
        r.statusCode = 200;
        r.data = "cached";
        return InterceptorStep::resolve(r);
    };
    EXPECT_EQ(test::await(c->request({.path = QStringLiteral("/ok")})).data, "cached");
    // The request count is unchanged because no network call was made.
    EXPECT_EQ(primary.requestCount(), before);
    EXPECT_EQ(journal, (QStringList{"a:request", "b:request"}));

    // A step that throws rejects with type unknown and the error steps run.
    journal.clear();
    a->error = nullptr;
    b->request = [](HttpRequest &) -> InterceptorStep { throw std::runtime_error("step failed"); };
    auto thrown = awaitFailure<TransportException>(c->request({.path = QStringLiteral("/ok")}));
    ASSERT_TRUE(thrown);
    // A throwing request step becomes a TransportException of type unknown with the thrown
    // message, and the error steps still run; a's error hook was cleared above, so it passes on.
    EXPECT_EQ(thrown->type(), TransportExceptionType::unknown);
    EXPECT_EQ(thrown->message(), QStringLiteral("step failed"));
    EXPECT_EQ(journal, (QStringList{"a:request", "b:request", "a:error", "b:error"}));
}

TEST_F(HttpClientTest, ClientDestroyedWhileWaitingEndsTheCallAsCancelled) {
    primary.route("GET", QStringLiteral("/never"), FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    auto c = client();
    auto task = c->request({.path = QStringLiteral("/never")});
    // Waits until the request reaches the server, so the client is destroyed while the call is in
    // flight.
    ASSERT_TRUE(primary.waitForRequests(1));
    c.reset();
    auto e = awaitFailure<TransportException>(std::move(task));
    ASSERT_TRUE(e);
    // Destroying the client ends the pending task as cancel rather than leaving it waiting.
    EXPECT_EQ(e->type(), TransportExceptionType::cancel);
}
