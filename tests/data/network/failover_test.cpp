/*
 * Tests failover between the primary and fallback backends through a shared ApiBaseUrlSwitcher,
 * and the health probe that picks the active URL. FailoverTest builds a
 * DirectoryAppServerApiClient with a RecordingInterceptor, which notes each attempt's base URL and
 * whether it was a repetition. It also scales time so the client's time-outs end in under a
 * second. The cases cover a repetition after a hang, a failing repetition, which answers switch, a
 * cross-origin redirect of a token request, the single-URL develop flavor and a client built after
 * a switch. ServerHealthTest checks that the first URL to answer becomes active, and that a probe
 * failing on both URLs leaves the active one alone.
 */
#include <gtest/gtest.h>

#include "data/network/clients/directory_app_server_api_client.h"
#include "data/network/clients/proxy_app_server_api_client.h"
#include "data/network/health/server_health_repository_impl.h"
#include "data/network/auth/in_memory_token_store.h"
#include "data/network/auth/refresh_token_repository_impl.h"
#include "network_test_support.h"
#include "recording_interceptor.h"

using fake::FakeRoute;
using json = nlohmann::ordered_json;

namespace {

class FailoverTest : public nettest::TwoBackends {
protected:
    void SetUp() override {
        nettest::TwoBackends::SetUp();
        switcher = std::make_shared<ApiBaseUrlSwitcher>();
        recorder = std::make_shared<nettest::RecordingInterceptor>();
        // Every attempt, first or repeated, adds one entry to recorder->seen, and the size checks
        // below rely on that.
        client = std::make_unique<DirectoryAppServerApiClient>(switcher, QList<std::shared_ptr<Interceptor>>{recorder});
    }

    QCoro::Task<json> get(const QString &path) { return client->request<json>(RestMethod::get, path); }

    test::ScopedTimeScale scale{0.01};  // 90 s time-outs → 900 ms
    std::shared_ptr<ApiBaseUrlSwitcher> switcher;
    std::shared_ptr<nettest::RecordingInterceptor> recorder;
    std::unique_ptr<DirectoryAppServerApiClient> client;
};

// The server-side path: the client puts /api/web/v1/1 in front of the /countries passed to get.
const QString kCountries = QStringLiteral("/api/web/v1/1/countries");

}  // namespace

TEST_F(FailoverTest, PrimaryNeverAnswersSoTheRequestIsRepeatedOnceOnTheFallback) {
    primary.route("GET", kCountries, FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    fallback.route("GET", kCountries, FakeRoute::json(200, json::array({"de"})));

    EXPECT_EQ(test::await(get(QStringLiteral("/countries"))), json::array({"de"}));
    // The hang moved the shared switcher to index 1, and the request was repeated there once.
    EXPECT_EQ(switcher->index(), 1);
    EXPECT_EQ(fallback.requestCount(), 1);
    ASSERT_EQ(recorder->seen.size(), 2);
    EXPECT_EQ(recorder->seen[0].baseUrl, primaryUrl());
    EXPECT_FALSE(recorder->seen[0].repeated);
    EXPECT_EQ(recorder->seen[1].baseUrl, fallbackUrl());
    EXPECT_TRUE(recorder->seen[1].repeated);

    // Every later request goes to the fallback directly.
    const int primaryBefore = primary.requestCount();
    EXPECT_EQ(test::await(get(QStringLiteral("/countries"))), json::array({"de"}));
    // The primary count is unchanged because the switch persists across requests.
    EXPECT_EQ(primary.requestCount(), primaryBefore);
    EXPECT_EQ(fallback.requestCount(), 2);
}

TEST_F(FailoverTest, AFailingRepetitionReportsTheFirstErrorAndNeverSwitchesAgain) {
    primary.route("GET", kCountries, FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    fallback.route("GET", kCountries, FakeRoute::json(503, {{"detail", "down"}}));

    const RemoteExceptionPtr e = nettest::awaitRemoteFailure(get(QStringLiteral("/countries")));
    ASSERT_TRUE(e);
    // The reported error is the primary's timeout, not the fallback's 503.
    EXPECT_EQ(e->kind(), RemoteExceptionKind::timeout);
    // The failing repetition did not switch back, so the index stays at 1.
    EXPECT_EQ(switcher->index(), 1);
    EXPECT_EQ(fallback.requestCount(), 1);

    // The next new request that fails on the fallback in a switching way moves back.
    primary.route("GET", kCountries, FakeRoute::json(200, json::array({"fr"})));
    // This request starts on the fallback and gets a 503 there. That switches it back to the
    // primary, where the new route answers.
    EXPECT_EQ(test::await(get(QStringLiteral("/countries"))), json::array({"fr"}));
    EXPECT_EQ(switcher->index(), 0);
}

TEST_F(FailoverTest, OnlyHostFailuresSwitch) {
    struct Case {
        FakeRoute primaryAnswer;
        bool switches;
    };
    // Only 502, 503 and 504 answers without a JSON error body, and connections closed without a
    // response, switch. JSON error bodies, even with 500 or 501, are answers from the server and
    // stay on the primary.
    const std::vector<Case> cases = {
        {FakeRoute::json(404, {{"detail", "Not found."}}), false},
        {FakeRoute::json(500, {{"detail", "boom"}}), false},
        {FakeRoute::json(501, {{"detail", "no"}}), false},
        {FakeRoute::json(400, {{"f", {"bad"}}}), false},
        {FakeRoute::text(502, "", "application/json"), true},
        {FakeRoute::text(503, "busy"), true},
        {FakeRoute::text(504, "late"), true},
        {FakeRoute::failing(FakeRoute::Fault::closeWithoutResponse), true},
    };
    fallback.route("GET", kCountries, FakeRoute::json(200, json::array()));
    for (const auto &c : cases) {
        // A switching case leaves the index at 1, so each case starts again from the primary with
        // empty request logs.
        switcher->resetToPrimary();
        primary.clearRequests();
        fallback.clearRequests();
        primary.route("GET", kCountries, c.primaryAnswer);
        const bool succeeded = [&] {
            try {
                test::await(get(QStringLiteral("/countries")));
                return true;
            } catch (const RemoteFailure &) {
                return false;
            }
        }();
        // A switching case succeeds because the fallback answers 200 with an empty array.
        EXPECT_EQ(succeeded, c.switches) << c.primaryAnswer.status;
        EXPECT_EQ(fallback.requestCount(), c.switches ? 1 : 0) << c.primaryAnswer.status;
        EXPECT_EQ(switcher->index(), c.switches ? 1 : 0) << c.primaryAnswer.status;
    }
}

TEST_F(FailoverTest, CrossOriginRedirectOfATokenRequestSwitches) {
    auto tokens = std::make_shared<InMemoryTokenStore>(QString(), QString(), QStringLiteral("tok"));
    ProxyAppServerApiClient proxy(std::make_shared<AccessTokenInterceptor>(tokens),
                                  std::make_shared<UpdateTokenInterceptor>(
                                      tokens, std::make_shared<RefreshTokenRepositoryImpl>(tokens, switcher)),
                                  switcher);
    const QString path = QStringLiteral("/api/web/v1/1/proxy");
    // The redirect leads to another origin while the request carries a bearer token. The client
    // does not follow it, and that failure switches to the fallback.
    primary.route("GET", path, FakeRoute::redirect(302, QStringLiteral("https://127.0.0.1:1/steal")));
    fallback.route("GET", path, FakeRoute::json(200, {{"ok", true}}));
    EXPECT_EQ(test::await(proxy.request<json>(RestMethod::get, QStringLiteral("/proxy"))), (json{{"ok", true}}));
    EXPECT_EQ(switcher->index(), 1);
    // The repetition on the fallback still carries the token added by AccessTokenInterceptor.
    EXPECT_EQ(fallback.requests().first().header("authorization"), QByteArray("Bearer tok"));
}

TEST_F(FailoverTest, DevelopListReportsATimeoutAtOnce) {
    EnvConstants::setFlavor(Flavor::develop);  // the develop host is the primary backend here
    primary.route("GET", kCountries, FakeRoute::failing(FakeRoute::Fault::neverAnswer));
    const RemoteExceptionPtr e = nettest::awaitRemoteFailure(get(QStringLiteral("/countries")));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), RemoteExceptionKind::timeout);
    // With one develop URL the timeout is reported after a single attempt, and there is no
    // repetition.
    EXPECT_EQ(primary.requestCount(), 1);
    EXPECT_EQ(fallback.requestCount(), 0);
    EXPECT_EQ(recorder->seen.size(), 1);
}

TEST_F(FailoverTest, AClientBuiltWithoutBaseUrlStartsOnTheActiveUrl) {
    switcher->setActiveUrl(fallbackUrl());
    DirectoryAppServerApiClient late(switcher);
    // The new client takes its base URL from the switcher's active URL, here the fallback.
    EXPECT_EQ(late.httpClient().settings().baseUrl, fallbackUrl());
}

namespace {
class ServerHealthTest : public nettest::TwoBackends {
protected:
    void SetUp() override {
        nettest::TwoBackends::SetUp();
        switcher = std::make_shared<ApiBaseUrlSwitcher>();
        // The remote service and the repository share the switcher, so a successful probe sets the
        // active URL seen by every client that shares it.
        repository = std::make_unique<ServerHealthRepositoryImpl>(
            std::make_shared<ServerHealthRemoteDataSource>(std::make_shared<ServerHealthRemoteService>(switcher)),
            switcher);
    }

    test::ScopedTimeScale scale{0.1};  // 5 s → 500 ms
    std::shared_ptr<ApiBaseUrlSwitcher> switcher;
    std::unique_ptr<ServerHealthRepositoryImpl> repository;
    const QString healthPath = QStringLiteral("/api/web/v1/1/health-check");
};
}  // namespace

TEST_F(ServerHealthTest, FirstUrlThatAnswersBecomesActive) {
    struct Case {
        const char *name;
        FakeRoute primaryAnswer;
        std::optional<FakeRoute> fallbackAnswer;
        bool healthy;
        int index;
    };
    const std::vector<Case> cases = {
        {"primary up", FakeRoute::text(204, ""), FakeRoute::json(200, {}), true, 0},
        {"primary hangs", FakeRoute::failing(FakeRoute::Fault::neverAnswer), FakeRoute::text(200, "ok"), true, 1},
        {"primary moved", FakeRoute::redirect(301, QStringLiteral("/api/web/v1/1/up")), FakeRoute::json(200, {}), true,
         1},
        {"both down", FakeRoute::json(500, {}), FakeRoute::failing(FakeRoute::Fault::closeWithoutResponse), false, 0},
    };
    primary.route("GET", QStringLiteral("/api/web/v1/1/up"), FakeRoute::json(200, {}));
    for (const auto &c : cases) {
        switcher->resetToPrimary();
        primary.route("GET", healthPath, c.primaryAnswer);
        // Dereferenced without a check, because every case sets a fallback answer.
        fallback.route("GET", healthPath, *c.fallbackAnswer);
        // The Result succeeds even when both URLs are down; health is carried in the bool value.
        const Result<bool> result = test::await(repository->checkServerHealth());
        ASSERT_TRUE(result.isSuccess()) << c.name;
        EXPECT_EQ(result.value(), c.healthy) << c.name;
        EXPECT_EQ(switcher->index(), c.index) << c.name;
    }
    // The 301 was not followed.
    EXPECT_EQ(primary.requestCount("GET", QStringLiteral("/api/web/v1/1/up")), 0);
}

TEST_F(ServerHealthTest, BothDownLeavesTheActiveUrlAlone) {
    switcher->setActiveUrl(fallbackUrl());
    primary.route("GET", healthPath, FakeRoute::json(503, {}));
    fallback.route("GET", healthPath, FakeRoute::json(503, {}));
    const Result<bool> result = test::await(repository->checkServerHealth());
    ASSERT_TRUE(result.isSuccess());
    EXPECT_FALSE(result.value());
    // The fallback set before the probe stays active.
    EXPECT_EQ(switcher->index(), 1);
    // A probe never repeats on another URL by itself.
    EXPECT_EQ(primary.requestCount(), 1);
    EXPECT_EQ(fallback.requestCount(), 1);
}
