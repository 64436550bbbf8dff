/*
 * Runs one complete billing round end to end. It uses the fake_backend process over TLS, the
 * develop-flavor API pointed at it, the data layer's token interceptors, and the use cases
 * obtained from configureBillingInjection. The fixture starts the backend with fixed routes before
 * each test and restores the production flavor afterwards. The test registers the interceptors,
 * configures billing and calls each use case in turn, then inspects the requests the backend
 * recorded and the logger history. The first balance call is refused with a 401, which drives a
 * sign-in with the stored credentials and a retry with the new token.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/network/auth/refresh_token_repository_impl.h"
#include "data/network/interceptors/access_token_interceptor.h"
#include "data/network/interceptors/update_token_interceptor.h"
#include "feature_billing/src/data/billing_injection.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "shared/app_logger.h"
#include "shared/env_constants.h"
#include "support/test_support.h"
#include "tests/fixtures/fake_backend/fake_backend_process.h"

using json = nlohmann::ordered_json;

namespace {

// The path prefix every route is registered under; the recorded request paths are compared against
// it as well.
const std::string kApi = "/api/web/v1/1";
// Distinctive token and password strings, so the log check at the end can search for them.
const QString kOldToken = QStringLiteral("flow-old-token-5f1c");
const QString kNewToken = QStringLiteral("flow-new-token-9a2e");
const QString kPassword = QStringLiteral("flow-password-77");

// Builds one backend route. once marks a route that answers only the first matching request, after
// which the next matching route takes over.
json route(const std::string &method, const std::string &path, json body, int status = 200, bool once = false) {
    json r = {{"method", method}, {"path", kApi + path}, {"status", status}, {"body", std::move(body)}};
    if (once) r["once"] = true;
    return r;
}

// Every billing endpoint as the backend answers it; the first GET "/user" is refused with a 401.
json routes() {
    // Route order matters: the once-only 401 for GET /user comes before the normal /user answer.
    // The price table lists periods 30 and 5, and the payment redirect carries a query, fields and
    // a fragment.
    return json::array(
        {route("GET", "/user", {{"detail", "Token expired."}}, 401, true),
         route("GET", "/user", {{"email", "user@example.com"}, {"balance", 1234}, {"partner_balance", 5}}),
         route("POST", "/user/login", {{"token", kNewToken.toStdString()}, {"refresh", "r"}}),
         route("GET", "/landing/table-prices",
               {{"shared_ipv4",
                 {{{"quantity", {1, 10}},
                   {"periods", {{{"period", 30}, {"period_price", 1.5}}, {{"period", 5}, {"period_price", 0.5}}}}}}}}),
         route("POST", "/order/amounts", {{{"amount", 300}, {"initial_amount", 300}, {"id", 1}}}),
         route("POST", "/order", {{"id", 77}}, 201),
         route("GET", "/payment-methods", {{{"name", "Card"}, {"methods", {{{"id", 3}, {"name_en", "Visa"}}}}}}),
         route("POST", "/payment",
               {{"redirect",
                 {{"url", "https://pay.example.test/checkout?b=2#form"},
                  {"method", "get"},
                  {"fields", {{"a", 1}, {"order", "x&y=z"}}}}}}),
         route("GET", "/payments", {{{"id", 1}, {"amount", "$ 19.99"}, {"payment_system", "Card"}}}),
         route("GET", "/pp/info", {{"partner_program_total_income", "12.5"}, {"reward_percent", 10}}),
         route("GET", "/pp/coupons", {{"coupons", {{{"id", 1}, {"value", "FRIEND"}}}}, {"can_create", true}}),
         route("POST", "/pp/coupon", json::object()), route("POST", "/proxies/renew", {{"success", true}}),
         route("POST", "/proxies/autorenewal", {{"success", false}}),
         route("POST", "/proxy/42/autorenewal", {{"success", true}})});
}

// The fake_backend program over TLS, its authority trusted, and the API in the
// develop flavor (one base URL, HTTP logging on) pointed at it.
class BillingFlow : public ::testing::Test {
protected:
    // The backend is started first because its host and port feed the develop host variable, and
    // the flavor then selects that host.
    void SetUp() override {
        ASSERT_TRUE(backend.start(routes()));
        backend.trustProcessWide();
        developHost = std::make_unique<test::ScopedEnv>("TAVRINOR_API_HOST_DEVELOP", backend.hostPort());
        EnvConstants::setFlavor(Flavor::develop);
    }
    // Restores production so that later tests do not inherit the develop flavor. The ScopedEnv is
    // released together with the fixture.
    void TearDown() override { EnvConstants::setFlavor(Flavor::production); }

    // The data layer's switcher and token interceptors over the preference store.
    void registerDataLayer(ServiceLocator &locator, const std::shared_ptr<AppPreferences> &preferences) {
        // The locator and the refresh repository inside each UpdateTokenInterceptor share this one
        // switcher instance.
        auto switcher = std::make_shared<ApiBaseUrlSwitcher>();
        locator.registerSingleton(switcher);
        // Both factories capture the same preference store, so the token the interceptors attach
        // is the one the refresh writes back.
        locator.registerFactory<AccessTokenInterceptor>(
            [preferences] { return std::make_shared<AccessTokenInterceptor>(preferences); });
        locator.registerFactory<UpdateTokenInterceptor>([preferences, switcher] {
            return std::make_shared<UpdateTokenInterceptor>(
                preferences, std::make_shared<RefreshTokenRepositoryImpl>(preferences, switcher));
        });
    }

    fake::FakeBackendProcess backend;
    std::unique_ptr<test::ScopedEnv> developHost;
};

// Records a failure with the error text and returns a default T, so one broken step does not stop
// the rest of the round.
template <typename T>
T valueOf(const Result<T> &result, const char *what) {
    EXPECT_TRUE(result.isSuccess()) << what << ": "
                                    << (result.isFailure() ? result.error()->toString().toStdString() : "");
    return result.isSuccess() ? result.value() : T{};
}

}  // namespace

TEST_F(BillingFlow, OneBillingRoundThroughTheUseCaseBundle) {
    // The credentials and the old token are stored before wiring, so the 401 retry has something
    // to sign in with.
    const auto preferences = AppPreferences::createInMemory();
    ASSERT_TRUE(test::await(preferences->saveLoginInformation(QStringLiteral("user@example.com"), kPassword)));
    ASSERT_TRUE(test::await(preferences->saveAccessToken(kOldToken)));
    ServiceLocator locator;
    registerDataLayer(locator, preferences);
    // The data layer is registered before billing. The history is cleared afterwards so that only
    // the round's own log lines are checked.
    test::await(configureBillingInjection(locator));
    appLogger().clearHistory();

    const auto billing = locator.get<BillingUseCases>();
    EXPECT_EQ(valueOf(test::await(billing->fetchBalanceUseCase->execute()), "balance"),
              (BalanceModel{.balance = 12.34, .partnerBalance = 5}));
    // The table lists only shared_ipv4, yet two groups come back, the second of type mtproxy.
    // Periods 30 and 5 arrive sorted as 5, 30.
    const auto groups = valueOf(test::await(billing->fetchPriceUseCase->execute()), "prices");
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.at(0).periods, (QList<qint64>{5, 30}));
    EXPECT_EQ(groups.at(1).type, SubscriptionType::mtproxy);

    const BodyMap order = {{"quantity", 2}, {"type", "shared_ipv4"}, {"country", "de"}, {"period", 30}};
    // The reply's amount of 300 is read as 3.0.
    EXPECT_EQ(valueOf(test::await(billing->calcAmountUseCase->execute({{"orders", {order}}})), "amount").amount, 3.0);
    EXPECT_TRUE(valueOf(test::await(billing->createOrderUseCase->execute(order)), "order"));

    const auto methods = valueOf(test::await(billing->fetchPaymentUseCase->execute()), "methods");
    ASSERT_EQ(methods.size(), 1);
    ASSERT_EQ(methods.first().methods.size(), 1);
    // 19.99 * 100 lands just under 1999 in double arithmetic, and the body check below shows it
    // sent as 1999.0.
    const double typed = 19.99;
    const BodyMap payment = {
        {"amount", typed * 100}, {"payment_method", methods.first().methods.first().id}, {"coupon", "string"}};
    // The GET fields are appended after the existing query and percent-encoded ("x&y=z" becomes
    // "x%26y%3Dz"), and the fragment stays at the end.
    EXPECT_EQ(valueOf(test::await(billing->payUseCase->execute(payment)), "pay"),
              QStringLiteral("https://pay.example.test/checkout?b=2&a=1&order=x%26y%3Dz#form"));

    const auto operations =
        valueOf(test::await(billing->fetchOperationsUseCase->execute({{"limit", 100}, {"offset", 0}})), "operations");
    EXPECT_EQ(operations.items, (QList<OperationModel>{{.id = 1, .amount = "$ 19.99", .paymentSystem = "Card"}}));
    // One item against a limit of 100 means there is no next page.
    EXPECT_FALSE(operations.isNext);
    EXPECT_EQ(valueOf(test::await(billing->fetchPartnerProgramInfoUseCase->execute()), "partner info"),
              (PartnerProgramInfoModel{.totalIncome = 12.5, .rewardPercent = 10}));
    EXPECT_EQ(valueOf(test::await(billing->fetchPartnerCouponsUseCase->execute()), "coupons"),
              (PartnerCouponsModel{.coupons = {"FRIEND"}, .canCreate = true}));
    EXPECT_TRUE(valueOf(test::await(billing->createPartnerCouponUseCase->execute()), "new coupon"));
    EXPECT_TRUE(valueOf(test::await(billing->renewProxiesUseCase->execute({{"selected_ids", {42}},
                                                                           {"filters", json::object()},
                                                                           {"period", 30},
                                                                           {"coupon", "string"},
                                                                           {"provisional_amount", 0}})),
                        "renew"));
    // The backend answers success false here, so this use case yields false, while the
    // single-proxy variant yields true.
    EXPECT_FALSE(valueOf(test::await(billing->autorenewProxiesUseCase->execute(
                             {{"ids", {41, 42}}, {"filters", json::object()}, {"autorenewal", 0}})),
                         "autorenew list"));
    EXPECT_TRUE(valueOf(test::await(billing->autorenewProxyUseCase->execute({{"auto_renewal", 30}}, 42)), "autorenew"));

    // What the program received: the refused balance call signed in again and
    // was repeated with the new token; the payment went out in whole hundredths.
    const QList<json> requests = backend.requests();
    // 15 requests: the refused /user, the sign-in and the retried /user, then one per remaining
    // use-case call in order, ending with the proxy 42 autorenewal at index 14.
    ASSERT_EQ(requests.size(), 15);
    // Finds the authorization header by case-insensitive name among the recorded name/value pairs,
    // and returns an empty string when there is none.
    const auto bearer = [](const json &request) {
        for (const auto &header : request["headers"])
            if (QString::fromStdString(header[0].get<std::string>()).toLower() == QLatin1String("authorization"))
                return header[1].get<std::string>();
        return std::string();
    };
    EXPECT_EQ(requests[0]["path"], kApi + "/user");
    EXPECT_EQ(bearer(requests[0]), "Bearer " + kOldToken.toStdString());
    EXPECT_EQ(requests[1]["path"], kApi + "/user/login");
    EXPECT_EQ(requests[2]["path"], kApi + "/user");
    EXPECT_EQ(bearer(requests[2]), "Bearer " + kNewToken.toStdString());
    EXPECT_EQ(test::await(preferences->accessToken()), kNewToken);
    // From the retry on, every request must carry the new token.
    for (qsizetype i = 2; i < requests.size(); ++i) {
        const json &request = requests[i];
        if (request["path"] == kApi + "/payment") {
            EXPECT_EQ(request["body"], R"({"amount":1999.0,"payment_method":3,"coupon":"string"})");
        }
        EXPECT_EQ(bearer(request), "Bearer " + kNewToken.toStdString()) << request["path"];
    }
    EXPECT_EQ(requests[14]["path"], kApi + "/proxy/42/autorenewal");
    EXPECT_EQ(requests[14]["body"], R"({"auto_renewal":30})");

    // The billing lines are there, the HTTP log was on, and no line holds a secret.
    const auto anyLine = [](const QString &text) {
        const auto &history = appLogger().history();
        return std::any_of(history.cbegin(), history.cend(),
                           [&](const AppLogEntry &e) { return e.text.contains(text); });
    };
    EXPECT_TRUE(anyLine(QStringLiteral("[Billing] 💡 Subscriptions fetched")));
    EXPECT_TRUE(anyLine(QStringLiteral("[Billing] 💡 Create order completed: {id: 77}")));
    EXPECT_TRUE(anyLine(QStringLiteral("/landing/table-prices")));
    // Neither token nor the password may appear in any log line, even though HTTP logging is on.
    for (const QString &secret : {kOldToken, kNewToken, kPassword})
        EXPECT_FALSE(anyLine(secret)) << secret.toStdString();
}
