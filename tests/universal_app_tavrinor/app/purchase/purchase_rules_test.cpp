/*
 * Tests PurchaseRules, the pricing and display helpers of the purchase screen, on small hand-built
 * groups. Each group holds its periods, its price rows and a subscription type, and each row holds
 * a quantity span, a period and a price per unit. The cases fix which row prices a card, the
 * quantities offered, the balance check in whole cents, the "$" text and the letter headings of a
 * country list.
 */
#include "universal_app_tavrinor/app/subscriptions/purchase_rules.h"

#include <gtest/gtest.h>

namespace {

// A price row: a unit price for quantities from low to high over the given period.
PricesModel row(qint64 low, qint64 high, qint64 period, double price) { return {{low, high}, period, price}; }

// Two rows share period 5 and split the quantities between 9 and 10, and both come after a
// period-30 row, so neither the quantity alone nor the row order alone picks the row.
const GroupeInfoSubModel kShared{
    300, {5, 30}, {row(10, 300, 30, 1.25), row(1, 9, 5, 0.9), row(10, 300, 5, 0.5)}, SubscriptionType::ipv4};
// No price rows: an mtproxy card shows the fixed amount passed to cardPrice.
const GroupeInfoSubModel kMt{2000, {5, 30, 90, 360}, {}, SubscriptionType::mtproxy};

TEST(PurchaseRules, CardPrice) {
    struct Case {
        const char *name;
        GroupeInfoSubModel group;
        qint64 quantity;
        std::optional<double> fixed;
        double price;
    };
    // Traced on kShared: quantity 1 takes the first period, 5, and its row 1..9 at 0.9, so 0.9;
    // quantity 20 takes row 10..300 at 0.5, so 0.5 × 20 = 10.0, passing over the period-30 row at
    // 1.25. No matching row, no period or an empty span gives 0.
    const Case cases[] = {
        {"FirstPeriodRowHoldingTheQuantity", kShared, 1, {}, 0.9},
        {"TimesTheQuantity", kShared, 20, {}, 10.0},
        {"NoRowIsZero", {300, {7}, {row(10, 300, 7, 0.5)}, SubscriptionType::ipv6}, 1, {}, 0.0},
        {"NoPeriodsIsZero", {0, {}, {}, SubscriptionType::ipv4vip}, 1, {}, 0.0},
        {"ARowWithoutQuantitiesHoldsNone", {300, {5}, {{{}, 5, 3.0}}, SubscriptionType::ipv4}, 1, {}, 0.0},
        {"MtProtoShowsItsAmount", kMt, 1, 4.2, 4.2},
        {"MtProtoBeforeItsAmount", kMt, 1, 0.0, 0.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(PurchaseRules::cardPrice(c.group, c.quantity, c.fixed), c.price) << c.name;
}

TEST(PurchaseRules, QuantityMinimumAndOptions) {
    // kShared gives 1 because its 1..9 row starts at 1; fromTen gives 10 because its only row
    // starts at 10.
    EXPECT_EQ(PurchaseRules::quantityMinimum(kMt), 1);
    EXPECT_EQ(PurchaseRules::quantityMinimum(kShared), 1);
    const GroupeInfoSubModel fromTen{300, {30}, {row(10, 300, 30, 1.0)}, SubscriptionType::ipv4};
    EXPECT_EQ(PurchaseRules::quantityMinimum(fromTen), 10);
    struct Case {
        qint64 minimum, maximum;
        QList<qint64> options;
    };
    // The options are the steps 50, 100, 250, 500, 1000 and 2000 that lie between minimum and
    // maximum, then the maximum itself: 10..300 gives 50, 100, 250, 300, and 1..100 lists 100
    // once. 60..70 holds no step and gives only 70.
    const Case cases[] = {
        {1, 2000, {50, 100, 250, 500, 1000, 2000}},
        {10, 300, {50, 100, 250, 300}},
        {1, 100, {50, 100}},
        {60, 70, {70}},
        {1, 1, {1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PurchaseRules::quantityOptions(c.minimum, c.maximum), c.options) << c.minimum << "…" << c.maximum;
}

TEST(PurchaseRules, PricePerUnitIsEmptyForZeroOrNoRow) {
    // Period 30 with 20 units takes the 10..300 row at 1.25. An unknown period, zero units, a
    // group without rows and a row priced at 0 all give no value.
    EXPECT_EQ(PurchaseRules::pricePerUnit(kShared, 30, 20), 1.25);
    EXPECT_EQ(PurchaseRules::pricePerUnit(kShared, 5, 3), 0.9);
    EXPECT_EQ(PurchaseRules::pricePerUnit(kShared, 90, 20), std::nullopt);
    EXPECT_EQ(PurchaseRules::pricePerUnit(kShared, 30, 0), std::nullopt);
    EXPECT_EQ(PurchaseRules::pricePerUnit(kMt, 5, 1), std::nullopt);
    const GroupeInfoSubModel free{300, {30}, {row(1, 300, 30, 0)}, SubscriptionType::ipv4};
    EXPECT_EQ(PurchaseRules::pricePerUnit(free, 30, 1), std::nullopt);
}

TEST(PurchaseRules, AnEqualBalanceBuys) {
    // Only a balance strictly below the total needs a top-up.
    EXPECT_FALSE(PurchaseRules::isBalanceBelowTotal(10.0, 10.0));
    EXPECT_FALSE(PurchaseRules::isBalanceBelowTotal(10.01, 10.0));
    EXPECT_TRUE(PurchaseRules::isBalanceBelowTotal(9.99, 10.0));
}

// Totals that binary fractions cannot hold exactly, as the card works them
// out and as a price answer may bring them (a coupon's percentage taken off
// in floating point): each shows as its cents, an equal balance buys them
// and a cent less does not.
TEST(PurchaseRules, TotalsAndBalancesCompareInWholeCents) {
    const struct {
        const char *name;
        double total;    // as it arrives, not rounded
        double balance;  // the same amount, as the balance holds it
        const char *text;
    } cases[] = {
        {"0.1 x 3", 0.1 * 3, 0.30, "$ 0.30"},
        {"0.4 x 3", 0.4 * 3, 1.20, "$ 1.20"},
        {"1.15 x 7", 1.15 * 7, 8.05, "$ 8.05"},
        {"1.1 x 3", 1.1 * 3, 3.30, "$ 3.30"},
        {"8.05 less 20 %", 8.05 * (1 - 20 / 100.0), 6.44, "$ 6.44"},
        {"3.3 less 10 %", 3.3 * (1 - 10 / 100.0), 2.97, "$ 2.97"},
        {"0.4 x 3 less 15 %", 0.4 * 3 * (1 - 15 / 100.0), 1.02, "$ 1.02"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PurchaseRules::amountText(c.total), QString::fromLatin1(c.text));
        // 0.1 * 3 lands just above 0.30 in binary floating point, so only a comparison in whole
        // cents lets a 0.30 balance buy it.
        EXPECT_FALSE(PurchaseRules::isBalanceBelowTotal(c.balance, c.total)) << "an equal balance buys";
        EXPECT_TRUE(PurchaseRules::isBalanceBelowTotal(c.balance - 0.01, c.total)) << "a cent below tops up";
    }
}

TEST(PurchaseRules, TheCardsPriceIsInWholeCents) {
    const struct {
        double price;
        qint64 quantity;
        double shown;
    } cases[] = {{0.1, 3, 0.3}, {0.4, 3, 1.2}, {1.15, 7, 8.05}, {1.1, 3, 3.3}};
    for (const auto &c : cases) {
        const GroupeInfoSubModel group{300, {30}, {row(1, 300, 30, c.price)}, SubscriptionType::ipv4};
        // EXPECT_EQ has no tolerance here, so cardPrice must already round to cents: 1.15 × 7 has
        // to come back as exactly the double 8.05.
        EXPECT_EQ(PurchaseRules::cardPrice(group, c.quantity), c.shown) << c.price << " x " << c.quantity;
    }
}

// The code is the name's first two letters; the English name is the full name.
CountryModel named(const char *name) {
    return CountryModel{.code = QString::fromLatin1(name).left(2), .nameEn = QString::fromLatin1(name)};
}

TEST(PurchaseRules, LettersWhereTheFirstLetterChanges) {
    // A letter appears where the first letter differs from the row before and is empty where it
    // repeats. The list is not sorted, so G and A come back each time they follow another letter.
    EXPECT_EQ(PurchaseRules::groupLetters(
                  {named("Austria"), named("Azerbaijan"), named("Belgium"), named("Brazil"), named("Canada")}),
              (QStringList{"A", "", "B", "", "C"}));
    EXPECT_EQ(PurchaseRules::groupLetters(
                  {named("Germany"), named("Austria"), named("Georgia"), named("Greece"), named("Armenia")}),
              (QStringList{"G", "A", "G", "", "A"}));
    // An empty name gets no letter, and the row after it gets its own.
    EXPECT_EQ(PurchaseRules::groupLetters({named(""), named("Chile")}), (QStringList{"", "C"}));
    EXPECT_TRUE(PurchaseRules::groupLetters({}).isEmpty());
}

TEST(PurchaseRules, AmountsHaveTwoDecimalsAndAPoint) {
    const std::pair<double, const char *> cases[] = {
        {0, "$ 0.00"}, {12.5, "$ 12.50"}, {1234.567, "$ 1234.57"}, {0.1 + 0.2, "$ 0.30"}};
    // The text is "$ ", two decimals and a point, with no thousands separator: 1234.567 rounds to
    // 1234.57, and 0.1 + 0.2 shows as 0.30.
    for (const auto &[amount, text] : cases) EXPECT_EQ(PurchaseRules::amountText(amount), QString::fromUtf8(text));
}

}  // namespace
