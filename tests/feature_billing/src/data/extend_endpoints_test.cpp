/*
 * Runs the renewal endpoints of ExtendRepositoryImpl and ExtendRemoteDataSource against the fake
 * backend set up by BillingBackends. The boolean success field becomes the result, false included;
 * a missing or non-boolean flag, or an answer that is not an object, fails with kind unknown. Each
 * call posts the given body unchanged to its own path with no query. A 401 makes the client log in
 * again with the stored credentials and retry; a 401 that remains after the re-login ends as
 * refreshTokenFailed.
 */
#include <gtest/gtest.h>

#include "billing_test_support.h"
#include "feature_billing/src/data/extend_repository_impl.h"

using fake::FakeRoute;
using json = nlohmann::ordered_json;

namespace {
class ExtendEndpoints : public billingtest::BillingBackends {};
}  // namespace

TEST_F(ExtendEndpoints, TheSuccessFlagIsTheValue) {
    struct Case {
        const char *name;
        FakeRoute answer;
        std::optional<bool> expected;  // none: kind unknown
    };
    const std::vector<Case> cases = {
        {"true", FakeRoute::json(200, {{"success", true}}), true},
        {"false is a value", FakeRoute::json(200, {{"success", false}, {"message", "no funds"}}), false},
        {"missing", FakeRoute::json(200, {{"message", "ok"}}), std::nullopt},
        {"text", FakeRoute::json(200, {{"success", "true"}}), std::nullopt},
        {"null", FakeRoute::json(200, {{"success", nullptr}}), std::nullopt},
        {"not an object", FakeRoute::json(200, json::array({true})), std::nullopt},
    };
    // The repository sits on the fixture's extend data source, so requests reach the fake backend.
    ExtendRepositoryImpl repository(extend);
    // One body for every call, so each request body can be checked against it.
    const BodyMap renew = {{"selected_ids", {1, 2}},
                           {"filters", json::object()},
                           {"period", 30},
                           {"coupon", "string"},
                           {"provisional_amount", 0}};
    for (const auto &c : cases) {
        // All three routes get the case's answer before its three calls run.
        answer("POST", QStringLiteral("/proxies/renew"), c.answer);
        answer("POST", QStringLiteral("/proxies/autorenewal"), c.answer);
        answer("POST", QStringLiteral("/proxy/42/autorenewal"), c.answer);
        // The unary + turns each captureless lambda into a plain function pointer, so the list has
        // one element type.
        for (auto *call : {+[](ExtendRepositoryImpl &r, const BodyMap &b) { return r.renewProxies(b); },
                           +[](ExtendRepositoryImpl &r, const BodyMap &b) { return r.autorenewProxies(b); },
                           +[](ExtendRepositoryImpl &r, const BodyMap &b) { return r.autorenewProxy(b, 42); }}) {
            const auto result = test::await(call(repository, renew));
            // No expected value means the call must fail with kind unknown.
            if (!c.expected) {
                expectUnknown(result, c.name);
                continue;
            }
            ASSERT_TRUE(result.isSuccess()) << c.name;
            EXPECT_EQ(result.value(), *c.expected) << c.name;
        }
    }
    const auto requests = backend.requests();
    // Each case makes three calls: 6 cases give 18 requests.
    ASSERT_EQ(requests.size(), 3 * static_cast<qsizetype>(cases.size()));
    // The first case's three requests show the path of each call, with the proxy id 42 in the last
    // one.
    EXPECT_EQ(requests.at(0).path, api(QStringLiteral("/proxies/renew")));
    EXPECT_EQ(requests.at(1).path, api(QStringLiteral("/proxies/autorenewal")));
    EXPECT_EQ(requests.at(2).path, api(QStringLiteral("/proxy/42/autorenewal")));
    for (const auto &request : requests) {
        // Each body is the dump of the map, byte for byte.
        EXPECT_EQ(request.body, QByteArray(renew.dump().c_str()));
        EXPECT_TRUE(request.rawQuery.isEmpty());
    }
}

TEST_F(ExtendEndpoints, A401IsCuredByReloginBeforeTheDataSourceSeesIt) {
    // Re-login hands out token-2, which the store should keep.
    answer("POST", QStringLiteral("/user/login"), FakeRoute::json(200, {{"token", "token-2"}}));
    // Only requests carrying token-2 succeed, so the first attempt with the stored token gets a
    // 401.
    answer("POST", QStringLiteral("/proxy/42/autorenewal"), [](const fake::RecordedRequest &request) {
        return request.header("authorization") == QByteArray("Bearer token-2")
                   ? FakeRoute::json(200, {{"success", true}})
                   : FakeRoute::json(401, {{"detail", "Token expired."}});
    });
    const auto result = test::await(extend->autorenewProxy({{"auto_renewal", 30}}, 42));
    ASSERT_TRUE(result.isSuccess());
    EXPECT_TRUE(result.value());
    // One re-login cured the 401.
    EXPECT_EQ(backend.requestCount("POST", api(QStringLiteral("/user/login"))), 1);
    EXPECT_EQ(tokens->storedAccessToken(), QStringLiteral("token-2"));

    // A re-login that does not help ends as the shared refresh failure.
    answer("POST", QStringLiteral("/proxies/renew"), FakeRoute::json(401, {{"detail", "Token expired."}}));
    // This route answers 401 whatever token is sent.
    const auto refused = test::await(extend->renewProxies({{"selected_ids", {1}}}));
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error(), RemoteExceptions::refreshTokenFailed());
}
