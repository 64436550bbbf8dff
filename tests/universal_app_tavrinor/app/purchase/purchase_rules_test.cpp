#include "universal_app_tavrinor/app/subscriptions/purchase_rules.h"

#include <gtest/gtest.h>

namespace {

PricesModel row(qint64 low, qint64 high, qint64 period, double price) { return {{low, high}, period, price}; }

const GroupeInfoSubModel kShared{
    300, {5, 30}, {row(10, 300, 30, 1.25), row(1, 9, 5, 0.9), row(10, 300, 5, 0.5)}, SubscriptionType::ipv4};
const GroupeInfoSubModel kMt{2000, {5, 30, 90, 360}, {}, SubscriptionType::mtproxy};

TEST(PurchaseRules, CardPrice) {
    struct Case {
        const char *name;
        GroupeInfoSubModel group;
        qint64 quantity;
        std::optional<double> fixed;
        double price;
    };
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
    EXPECT_EQ(PurchaseRules::quantityMinimum(kMt), 1);
    EXPECT_EQ(PurchaseRules::quantityMinimum(kShared), 1);
    const GroupeInfoSubModel fromTen{300, {30}, {row(10, 300, 30, 1.0)}, SubscriptionType::ipv4};
    EXPECT_EQ(PurchaseRules::quantityMinimum(fromTen), 10);
    struct Case {
        qint64 minimum, maximum;
        QList<qint64> options;
    };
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
    EXPECT_EQ(PurchaseRules::pricePerUnit(kShared, 30, 20), 1.25);
    EXPECT_EQ(PurchaseRules::pricePerUnit(kShared, 5, 3), 0.9);
    EXPECT_EQ(PurchaseRules::pricePerUnit(kShared, 90, 20), std::nullopt);
    EXPECT_EQ(PurchaseRules::pricePerUnit(kShared, 30, 0), std::nullopt);
    EXPECT_EQ(PurchaseRules::pricePerUnit(kMt, 5, 1), std::nullopt);
    const GroupeInfoSubModel free{300, {30}, {row(1, 300, 30, 0)}, SubscriptionType::ipv4};
    EXPECT_EQ(PurchaseRules::pricePerUnit(free, 30, 1), std::nullopt);
}

TEST(PurchaseRules, AnEqualBalanceBuys) {
    EXPECT_FALSE(PurchaseRules::isBalanceBelowTotal(10.0, 10.0));
    EXPECT_FALSE(PurchaseRules::isBalanceBelowTotal(10.01, 10.0));
    EXPECT_TRUE(PurchaseRules::isBalanceBelowTotal(9.99, 10.0));
}

CountryModel named(const char *name) {
    return CountryModel{.code = QString::fromLatin1(name).left(2), .nameEn = QString::fromLatin1(name)};
}

TEST(PurchaseRules, LettersWhereTheFirstLetterChanges) {
    EXPECT_EQ(PurchaseRules::groupLetters(
                  {named("Austria"), named("Azerbaijan"), named("Belgium"), named("Brazil"), named("Canada")}),
              (QStringList{"A", "", "B", "", "C"}));
    EXPECT_EQ(PurchaseRules::groupLetters(
                  {named("Germany"), named("Austria"), named("Georgia"), named("Greece"), named("Armenia")}),
              (QStringList{"G", "A", "G", "", "A"}));
    EXPECT_EQ(PurchaseRules::groupLetters({named(""), named("Chile")}), (QStringList{"", "C"}));
    EXPECT_TRUE(PurchaseRules::groupLetters({}).isEmpty());
}

TEST(PurchaseRules, AmountsHaveTwoDecimalsAndAPoint) {
    const std::pair<double, const char *> cases[] = {
        {0, "$ 0.00"}, {12.5, "$ 12.50"}, {1234.567, "$ 1234.57"}, {0.1 + 0.2, "$ 0.30"}};
    for (const auto &[amount, text] : cases) EXPECT_EQ(PurchaseRules::amountText(amount), QString::fromUtf8(text));
}

}  // namespace
