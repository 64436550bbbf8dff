/*
 * Checks BalanceRemoteDataSource::parseSubscriptions, which turns a price table keyed by
 * subscription kind into groups, and mapKeyToType, which names the kind for each key. Each key
 * becomes one group in the table's order, with distinct ascending periods, the rows' prices
 * flattened in row order, and the largest upper quantity as maxQuantity. When the table has no
 * mtproxy key, a fixed mtproxy group is appended last; an mtproxy key, even with an empty list,
 * replaces it. An unknown key or one malformed row throws, so nothing of the table is kept.
 */
#include <gtest/gtest.h>

#include "feature_billing/src/data/balance_remote_data_source.h"

using json = nlohmann::ordered_json;

namespace {

// The group expected when the table has no mtproxy key; it has no prices.
const GroupeInfoSubModel fixedMtProxy{
    .maxQuantity = 2000, .periods = {5, 30, 90, 360}, .type = SubscriptionType::mtproxy};

// A row holds a two-element quantity range and its list of period prices.
json row(json quantity, json periods) { return {{"quantity", std::move(quantity)}, {"periods", std::move(periods)}}; }
json period(json days, json price) { return {{"period", std::move(days)}, {"period_price", std::move(price)}}; }

}  // namespace

TEST(PriceTable, GroupsFollowTheTableWithTheFixedMtProxyGroupLast) {
    struct Case {
        const char *name;
        json table;
        QList<GroupeInfoSubModel> expected;
    };
    // Rows 1-10 (periods 30 then 5) and 11-100 (period 30) give periods {5, 30}, maxQuantity 100
    // and three prices in row order, each row keeping its own period order.
    const std::vector<Case> cases = {
        {"only an empty mtproxy: no fixed group",
         {{"mtproxy", json::array()}},
         {{.maxQuantity = 0, .type = SubscriptionType::mtproxy}}},
        {"no mtproxy: the fixed group ends the list",
         {{"dedicated_ipv6", json::array({row({1, 5}, {period(30, 2)})})}},
         {{.maxQuantity = 5,
           .periods = {30},
           .prices = {{.quantity = {1, 5}, .period = 30, .periodPrice = 2}},
           .type = SubscriptionType::ipv6},
          fixedMtProxy}},
        {"periods distinct and ascending, rows in order, the larger upper bound",
         {{"shared_ipv4",
           json::array({row({1, 10}, {period(30, 1.5), period(5, 0.5)}), row({11, 100}, {period(30, 1.25)})})},
          {"mtproxy", json::array({row({1, 3}, {period(30, 4)})})}},
         {{.maxQuantity = 100,
           .periods = {5, 30},
           .prices = {{.quantity = {1, 10}, .period = 30, .periodPrice = 1.5},
                      {.quantity = {1, 10}, .period = 5, .periodPrice = 0.5},
                      {.quantity = {11, 100}, .period = 30, .periodPrice = 1.25}},
           .type = SubscriptionType::ipv4},
          {.maxQuantity = 3,
           .periods = {30},
           .prices = {{.quantity = {1, 3}, .period = 30, .periodPrice = 4}},
           .type = SubscriptionType::mtproxy}}},
        {"keys in the table's order",
         {{"dedicated_ipv4", json::array()}, {"shared_ipv4", json::array()}},
         {{.type = SubscriptionType::ipv4vip}, {.type = SubscriptionType::ipv4}, fixedMtProxy}},
        {"an empty table", json::object(), {fixedMtProxy}},
    };
    // The groups must match in full and in order.
    for (const auto &c : cases) EXPECT_EQ(BalanceRemoteDataSource::parseSubscriptions(c.table), c.expected) << c.name;
}

TEST(PriceTable, OneBadKeyOrRowDiscardsTheWholeTable) {
    const json good = json::array({row({1, 10}, {period(30, 1)})});
    struct Case {
        const char *name;
        json table;
    };
    // Parsing is strict: a period must be a JSON integer (30.0 fails), a quantity exactly two
    // integers and a price a number.
    const std::vector<Case> cases = {
        {"unknown key", {{"shared_ipv4", good}, {"residential", json::array()}}},
        {"floating-point period", {{"shared_ipv4", json::array({row({1, 10}, {period(30.0, 1)})})}}},
        {"text period", {{"shared_ipv4", json::array({row({1, 10}, {period("30", 1)})})}}},
        {"one quantity", {{"shared_ipv4", json::array({row({1}, {period(30, 1)})})}}},
        {"fractional quantity", {{"shared_ipv4", json::array({row({1, 10.5}, {period(30, 1)})})}}},
        {"text price", {{"shared_ipv4", json::array({row({1, 10}, {period(30, "1")})})}}},
        {"missing price", {{"shared_ipv4", json::array({row({1, 10}, {{{"period", 30}}})})}}},
        {"rows not a list", {{"shared_ipv4", good[0]}}},
        {"row not an object", {{"shared_ipv4", json::array({1})}}},
        {"periods missing", {{"shared_ipv4", json::array({{{"quantity", {1, 10}}}})}}},
        {"table not an object", json::array()},
    };
    // Any exception type counts as a rejection.
    for (const auto &c : cases) EXPECT_ANY_THROW(BalanceRemoteDataSource::parseSubscriptions(c.table)) << c.name;

    // An unknown key throws std::invalid_argument whose message names the key.
    try {
        BalanceRemoteDataSource::mapKeyToType(QStringLiteral("residential"));
        ADD_FAILURE() << "an unknown key was mapped";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "Unknown subscription type: residential");
    }
    EXPECT_EQ(BalanceRemoteDataSource::mapKeyToType(QStringLiteral("dedicated_ipv6")), SubscriptionType::ipv6);
}
