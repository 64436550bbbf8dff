/*
 * Exercises the billing balance data source against a fake HTTP backend, one route at a time,
 * through the BillingBackends fixture's answer, lastRequest, expectUnknown and backend helpers.
 * Each test installs a canned response for a method and path, awaits one call on balance, and
 * checks the parsed model, the request that went out, or that the call failed with an unknown
 * kind. The cases pin down the parsing rules: some amounts arrive in hundredths, an empty or null
 * balance body reads as a default model, a mistyped field fails the whole response, and page
 * continuation is decided by size. They also fix which redirect URLs pay accepts. Two tests check
 * the "[Billing] " log lines as well.
 */
#include <gtest/gtest.h>

#include "billing_test_support.h"
#include "feature_billing/src/data/balance_repository_impl.h"

using fake::FakeRoute;
using json = nlohmann::ordered_json;

namespace {

class BalanceEndpoints : public billingtest::BillingBackends {
protected:
    // True when any log entry carries the "[Billing] " tag and contains text. Callers clear the
    // history first so that lines from earlier calls cannot match.
    bool logged(const QString &text) const {
        for (const auto &entry : appLogger().history())
            if (entry.text.contains(QStringLiteral("[Billing] ")) && entry.text.contains(text)) return true;
        return false;
    }
};

}  // namespace

TEST_F(BalanceEndpoints, BalanceIsReadFromTheUserRecord) {
    struct Case {
        const char *name;
        FakeRoute answer;
        std::optional<BalanceModel> expected;  // none: kind unknown
    };
    // A balance of 1234 becomes 12.34, while partner_balance 5 stays 5. Missing keys, a JSON null
    // or an empty body all give a default model, whereas a top-level list or a balance sent as a
    // string fails the fetch.
    const std::vector<Case> cases = {
        {"hundredths", FakeRoute::json(200, {{"email", "a@b"}, {"balance", 1234}, {"partner_balance", 5}}),
         BalanceModel{.balance = 12.34, .partnerBalance = 5}},
        {"neither key", FakeRoute::json(200, {{"email", "a@b"}}), BalanceModel{}},
        {"null body", FakeRoute::text(200, "null", "application/json"), BalanceModel{}},
        {"empty body", FakeRoute::text(200, "", "application/json"), BalanceModel{}},
        {"a list", FakeRoute::json(200, json::array()), std::nullopt},
        {"balance as text", FakeRoute::json(200, {{"balance", "12"}}), std::nullopt},
    };
    for (const auto &c : cases) {
        answer("GET", QStringLiteral("/user"), c.answer);
        const auto result = test::await(balance->fetchBalance());
        if (!c.expected) {
            expectUnknown(result, c.name);
            continue;
        }
        ASSERT_TRUE(result.isSuccess()) << c.name;
        EXPECT_EQ(result.value(), *c.expected) << c.name;
    }
}

TEST_F(BalanceEndpoints, OperationPagesCompareTheirSizeWithTheLimit) {
    const auto operations = [](int count) {
        json list = json::array();
        for (int i = 0; i < count; ++i) list.push_back({{"id", i}, {"amount", "$ 1.00"}});
        return list;
    };
    struct Case {
        const char *name;
        QueryMap query;
        int received;
        bool isNext;
    };
    // isNext is true when the page holds as many items as the limit: 3 of 3 gives true and 2 of 3
    // gives false. With no limit the comparison uses 100, so 100 items gives true and 99 gives
    // false.
    const std::vector<Case> cases = {
        {"a full page", {{"limit", 3}, {"offset", 0}}, 3, true},
        {"one fewer", {{"limit", 3}, {"offset", 0}}, 2, false},
        {"no limit: compared with 100", {{"offset", 0}}, 100, true},
        {"no limit, fewer than 100", json::object(), 99, false},
    };
    for (const auto &c : cases) {
        answer("GET", QStringLiteral("/payments"), FakeRoute::json(200, operations(c.received)));
        const auto page = test::await(balance->fetchOperations(c.query));
        ASSERT_TRUE(page.isSuccess()) << c.name;
        EXPECT_EQ(page.value().items.size(), c.received) << c.name;
        EXPECT_EQ(page.value().isNext, c.isNext) << c.name;
    }

    // The query is sent as given, in key order, and each item's amount string is kept verbatim.
    answer("GET", QStringLiteral("/payments"), FakeRoute::json(200, operations(1)));
    const auto sent = test::await(balance->fetchOperations({{"limit", 100}, {"offset", 100}}));
    ASSERT_TRUE(sent.isSuccess());
    EXPECT_EQ(sent.value().items, (QList<OperationModel>{{.id = 0, .amount = "$ 1.00"}}));
    EXPECT_EQ(lastRequest().rawQuery, QStringLiteral("limit=100&offset=100"));

    // A single item with a numeric amount fails the whole page rather than being skipped, and so
    // does an object where a list is expected.
    answer("GET", QStringLiteral("/payments"),
           FakeRoute::json(200, json::array({{{"id", 1}, {"amount", "$ 1.00"}}, {{"id", 2}, {"amount", 1}}})));
    expectUnknown(test::await(balance->fetchOperations({{"limit", 100}})), "a numeric amount fails the page");
    answer("GET", QStringLiteral("/payments"), FakeRoute::json(200, {{"id", 1}}));
    expectUnknown(test::await(balance->fetchOperations({{"limit", 100}})), "an object instead of a list");
}

// A table holding only an empty mtproxy list yields one mtproxy group and logs the success line.
TEST_F(BalanceEndpoints, ThePriceTableIsLoggedParsedOrRejectedWhole) {
    appLogger().clearHistory();
    answer("GET", QStringLiteral("/landing/table-prices"), FakeRoute::json(200, {{"mtproxy", json::array()}}));
    const auto groups = test::await(balance->fetchSubscriptions());
    ASSERT_TRUE(groups.isSuccess());
    EXPECT_EQ(groups.value(), (QList<GroupeInfoSubModel>{{.type = SubscriptionType::mtproxy}}));
    EXPECT_TRUE(logged(QStringLiteral("Subscriptions fetched")));

    // Each of these four tables must fail the whole fetch, with no partial groups returned. The
    // failing table's JSON dump names the case.
    for (const json &table :
         {json{{"shared_ipv4",
                json::array({{{"quantity", {1, 5}}, {"periods", {{{"period", 30.5}, {"period_price", 1}}}}}})}},
          json{{"shared_ipv4", json::array({{{"quantity", {1}}, {"periods", json::array()}}})}},
          json{{"shared_ipv4", json::array()}, {"business", json::array()}}, json::array()}) {
        answer("GET", QStringLiteral("/landing/table-prices"), FakeRoute::json(200, table));
        expectUnknown(test::await(balance->fetchSubscriptions()), table.dump().c_str());
    }
}

TEST_F(BalanceEndpoints, PaymentMethodsCalculationsAndOrders) {
    // Methods keep the server's order (B before A), and a group without methods gets an empty
    // list.
    answer("GET", QStringLiteral("/payment-methods"),
           FakeRoute::json(200, json::array({{{"name", "B"}}, {{"name", "A"}, {"methods", {{{"id", 3}}}}}})));
    const auto methods = test::await(balance->fetchPaymentMethods());
    ASSERT_TRUE(methods.isSuccess());
    EXPECT_EQ(methods.value(), (QList<PaymentModel>{{.name = "B"}, {.name = "A", .methods = {{.id = 3}}}}));

    const BodyMap order = {{"quantity", 2}, {"type", "shared_ipv4"}, {"country", "de"}, {"period", 30}};
    const BodyMap withCoupon = {{"coupon", "SALE"}, {"orders", {order}}};
    // Only the first calculation is used: amount 950 and initial_amount 1000 become 9.5 and 10.
    // The request body is the BodyMap sent unchanged.
    answer(
        "POST", QStringLiteral("/order/amounts"),
        FakeRoute::json(200, json::array({{{"amount", 950}, {"initial_amount", 1000}, {"id", 8}}, {{"amount", 1}}})));
    const auto amount = test::await(balance->calcOrderAmount(withCoupon));
    ASSERT_TRUE(amount.isSuccess());
    EXPECT_EQ(amount.value(), (CalcAmountModel{.amount = 9.5, .initialAmount = 10, .id = 8}));
    EXPECT_EQ(lastRequest().jsonBody().dump(), withCoupon.dump());

    // An empty calculation list is a failure, not a zero amount.
    answer("POST", QStringLiteral("/order/amounts"), FakeRoute::json(200, json::array()));
    expectUnknown(test::await(balance->calcOrderAmount(withCoupon)), "an empty calculation");

    appLogger().clearHistory();
    // A 201 with a JSON body counts as success. The order goes out as its compact dump, and the
    // response fields appear in the log line in key: value form.
    answer("POST", QStringLiteral("/order"), FakeRoute::json(201, {{"id", 77}, {"status", "paid"}}));
    const auto created = test::await(balance->createOrder(order));
    ASSERT_TRUE(created.isSuccess());
    EXPECT_TRUE(created.value());
    EXPECT_EQ(lastRequest().body, QByteArray(order.dump().c_str()));
    EXPECT_TRUE(logged(QStringLiteral("Create order completed: {id: 77, status: paid}")));
}

TEST_F(BalanceEndpoints, PartnerProgramme) {
    // Numeric fields may arrive as strings: "12.5" and "7" parse, and 7.9 stays a number. "abc"
    // and the out-of-range "1e400" leave their fields at the default without failing the record.
    answer("GET", QStringLiteral("/pp/info"),
           FakeRoute::json(200, {{"partner_program_total_income", "12.5"},
                                 {"reward_percent", "7"},
                                 {"coupon_percent", "abc"},
                                 {"withdrawals_sum", "1e400"},
                                 {"locked_amount", 7.9}}));
    const auto info = test::await(balance->fetchPartnerProgramInfo());
    ASSERT_TRUE(info.isSuccess());
    EXPECT_EQ(info.value(), (PartnerProgramInfoModel{.totalIncome = 12.5, .lockedAmount = 7.9, .rewardPercent = 7}));

    // Coupons reduce to their value strings, in order, and can_create false matches the model's
    // default.
    answer("GET", QStringLiteral("/pp/coupons"),
           FakeRoute::json(200, {{"coupons", {{{"id", 1}, {"value", "FIRST"}}, {{"id", 2}, {"value", "SECOND"}}}},
                                 {"can_create", false}}));
    const auto coupons = test::await(balance->fetchPartnerCoupons());
    ASSERT_TRUE(coupons.isSuccess());
    EXPECT_EQ(coupons.value(), (PartnerCouponsModel{.coupons = {"FIRST", "SECOND"}}));

    // A JSON null body fails both partner reads, unlike the balance read.
    for (const char *path : {"/pp/info", "/pp/coupons"}) {
        answer("GET", QString::fromLatin1(path), FakeRoute::text(200, "null", "application/json"));
    }
    expectUnknown(test::await(balance->fetchPartnerProgramInfo()), "null partner info");
    expectUnknown(test::await(balance->fetchPartnerCoupons()), "null coupons");

    // A plain-text reply still counts as created, and the request goes out with an empty body.
    answer("POST", QStringLiteral("/pp/coupon"), FakeRoute::text(200, "created"));
    const auto coupon = test::await(balance->createPartnerCoupon());
    ASSERT_TRUE(coupon.isSuccess());
    EXPECT_TRUE(coupon.value());
    EXPECT_TRUE(lastRequest().body.isEmpty());
}

TEST_F(BalanceEndpoints, PayRoundsTheAmountAndAcceptsOnlyWebPages) {
    answer("POST", QStringLiteral("/payment"),
           FakeRoute::json(
               200, {{"redirect", {{"url", "https://pay.test/c?b=2"}, {"method", "get"}, {"fields", {{"a", 1}}}}}}));
    // BalanceRepositoryImpl wraps the same data source. pay returns the redirect URL with the GET
    // fields appended to its query, so "?b=2" plus a=1 gives "?b=2&a=1".
    BalanceRepositoryImpl repository(balance);
    // 19.99 * 100 is not exactly 1999 in double arithmetic, and the sent body shows it as 1999.0.
    const double typed = 19.99;
    const auto page =
        test::await(repository.pay({{"amount", typed * 100}, {"payment_method", 3}, {"coupon", "string"}}));
    ASSERT_TRUE(page.isSuccess());
    EXPECT_EQ(page.value(), QStringLiteral("https://pay.test/c?b=2&a=1"));
    EXPECT_EQ(lastRequest().body, QByteArray(R"({"amount":1999.0,"payment_method":3,"coupon":"string"})"));

    // A non-finite amount never leaves the machine.
    const int before = backend.requestCount();
    expectUnknown(
        test::await(repository.pay({{"amount", std::numeric_limits<double>::infinity()}, {"payment_method", 3}})),
        "an infinite amount");
    expectUnknown(test::await(repository.pay({{"amount", std::nan("")}, {"payment_method", 3}})), "a NaN amount");
    EXPECT_EQ(backend.requestCount(), before);

    // Each of these redirect targets fails pay: script, file and custom-app schemes, a relative
    // path and an empty string.
    for (const char *url : {"javascript:alert(1)", "file:///etc/passwd", "tg://resolve?domain=x", "/relative", ""}) {
        answer("POST", QStringLiteral("/payment"),
               FakeRoute::json(200, {{"redirect", {{"url", url}, {"method", "post"}}}}));
        expectUnknown(test::await(repository.pay({{"amount", 100.0}})), url);
    }
    // The scheme check ignores letter case, and the accepted URL comes back with its original
    // casing. A post redirect adds no fields.
    answer("POST", QStringLiteral("/payment"),
           FakeRoute::json(200, {{"redirect", {{"url", "HTTPS://Pay.Test/c"}, {"method", "post"}}}}));
    const auto upper = test::await(repository.pay({{"amount", 100.0}}));
    ASSERT_TRUE(upper.isSuccess());
    EXPECT_EQ(upper.value(), QStringLiteral("HTTPS://Pay.Test/c"));
}
