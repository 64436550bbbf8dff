/*
 * Checks BalanceRemoteDataSource::paymentPageUrl, which takes the payment address out of a
 * redirect answer. In the develop flavor the fields of a GET redirect are merged into the query: a
 * field replaces the parameter of its name in place, new fields are appended percent-encoded, and
 * scheme, host, port, path and fragment stay as sent. A POST redirect, the production flavor or
 * fields that are not an object leave the address unchanged. Anything but an absolute http or
 * https address with a host, or a malformed answer, throws.
 */
#include <gtest/gtest.h>

#include "feature_billing/src/data/balance_remote_data_source.h"

using json = nlohmann::ordered_json;

namespace {

// Builds a redirect answer from its address, method and fields.
json answer(const std::string &url, const std::string &method, json fields) {
    return {{"redirect", {{"url", url}, {"method", method}, {"fields", std::move(fields)}}}};
}

}  // namespace

TEST(PaymentPage, TheDevelopFlavorMergesTheFieldsOfAGetRedirect) {
    struct Case {
        const char *name;
        json response;
        Flavor flavor;
        QString expected;
    };
    // For example, fields a = "1" and c = true on c?a=0&b=2 give c?a=1&b=2&c=true: a keeps its
    // place and c is appended with the boolean as text. In existing parameters a plus reads as a
    // space and is written back as %20.
    const std::vector<Case> cases = {
        {"develop get", answer("https://pay.test/c?b=2", "get", {{"a", 1}}), Flavor::develop,
         "https://pay.test/c?b=2&a=1"},
        {"develop post", answer("https://pay.test/c?b=2", "post", {{"a", 1}}), Flavor::develop,
         "https://pay.test/c?b=2"},
        {"production get", answer("https://pay.test/c?b=2", "get", {{"a", 1}}), Flavor::production,
         "https://pay.test/c?b=2"},
        {"fields not an object", answer("https://pay.test/c?b=2", "get", json::array({1})), Flavor::develop,
         "https://pay.test/c?b=2"},
        {"a field replaces the parameter of its name in place",
         answer("https://pay.test/c?a=0&b=2", "get", {{"a", "1"}, {"c", true}}), Flavor::develop,
         "https://pay.test/c?a=1&b=2&c=true"},
        {"a value cannot add or split parameters",
         answer("https://pay.test/c", "get", {{"x", "x&y=z"}, {"sum", "1+1 #2"}}), Flavor::develop,
         "https://pay.test/c?x=x%26y%3Dz&sum=1%2B1%20%232"},
        {"the fragment, host and path stay as sent", answer("HTTPS://Pay.Test:8443/a%20b/c?b=2#top", "get", {{"a", 1}}),
         Flavor::develop, "HTTPS://Pay.Test:8443/a%20b/c?b=2&a=1#top"},
        {"existing parameters keep their meaning", answer("https://pay.test/c?q=a+b&r=%26", "get", {{"a", 1}}),
         Flavor::develop, "https://pay.test/c?q=a%20b&r=%26&a=1"},
        {"no query yet", answer("https://pay.test/c", "get", {{"a", 1.5}}), Flavor::develop,
         "https://pay.test/c?a=1.5"},
        {"no fields",
         {{"redirect", {{"url", "http://pay.test/c"}, {"method", "get"}}}},
         Flavor::develop,
         "http://pay.test/c"},
    };
    // Each answer is checked against its expected address.
    for (const auto &c : cases)
        EXPECT_EQ(BalanceRemoteDataSource::paymentPageUrl(c.response, c.flavor), c.expected) << c.name;
}

TEST(PaymentPage, OnlyAnAbsoluteHttpAddressWithAHostIsAccepted) {
    struct Case {
        const char *name;
        json response;
    };
    // Other schemes, a relative address (even for a GET with fields), an empty address, a missing
    // host and any missing or wrongly typed part of the answer all fail.
    const std::vector<Case> cases = {
        {"javascript", answer("javascript:alert(1)", "post", json::object())},
        {"file", answer("file:///etc/passwd", "post", json::object())},
        {"tg", answer("tg://resolve?domain=x", "post", json::object())},
        {"relative", answer("/pay/c?b=2", "get", {{"a", 1}})},
        {"empty", answer("", "post", json::object())},
        {"no host", answer("https:///c", "post", json::object())},
        {"url missing", {{"redirect", {{"method", "get"}}}}},
        {"url not text", {{"redirect", {{"url", 5}}}}},
        {"redirect missing", json::object()},
        {"redirect not an object", {{"redirect", "https://pay.test"}}},
        {"answer not an object", json::array()},
    };
    // Any exception type passes; only rejection is checked.
    for (const auto &c : cases)
        EXPECT_ANY_THROW(BalanceRemoteDataSource::paymentPageUrl(c.response, Flavor::develop)) << c.name;
}
