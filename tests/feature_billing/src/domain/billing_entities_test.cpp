/*
 * Checks the billing entity value types on their own: the text each toString builds, how equality
 * and hashing treat list fields, that a list read through a const record cannot be changed in
 * place, and what default-constructed instances hold. Each test builds records with aggregate or
 * designated initialisers, so no repository or network is involved.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "feature_billing/src/domain/entities/balance_model.h"
#include "feature_billing/src/domain/entities/calc_amount_model.h"
#include "feature_billing/src/domain/entities/groupe_info_sub_model.h"
#include "feature_billing/src/domain/entities/operation_model.h"
#include "feature_billing/src/domain/entities/partner_coupons_model.h"
#include "feature_billing/src/domain/entities/partner_program_info_model.h"
#include "feature_billing/src/domain/entities/payment_model.h"

TEST(BillingEntities, TextForms) {
    // Each pair holds the produced text first and the expected text second. The expected texts
    // show the number format: 9 prints as 9.0, 0 as 0.0 and 1.25 keeps both digits, while
    // rewardPercent and couponPercent print without a decimal point. Empty string fields still
    // appear as a label with nothing after the colon, and lists print as bracketed,
    // comma-separated items.
    const QList<std::pair<QString, QString>> cases{
        {BalanceModel{12.5}.toString(), "BalanceModel(balance: 12.5, partnerBalance: 0.0)"},
        {BalanceModel{}.toString(), "BalanceModel(balance: 0.0, partnerBalance: 0.0)"},
        {PartnerCouponsModel{}.toString(), "PartnerCouponsModel(coupons: [], canCreate: false)"},
        {PartnerCouponsModel{{"A1", "B2"}, true}.toString(), "PartnerCouponsModel(coupons: [A1, B2], canCreate: true)"},
        {OperationModel{7, "10.00", "card", "2024-01-02 10:00"}.toString(),
         "OperationModel(id: 7, amount: 10.00, paymentSystem: card, payDate: 2024-01-02 10:00)"},
        {CalcAmountModel{.amount = 9, .initialAmount = 10, .coupon = {"SALE", 10}, .id = 3}.toString(),
         "CalcAmountModel(amount: 9.0, initialAmount: 10.0, coupon: CouponModel(name: SALE, percent: 10.0), id: 3)"},
        {PaymentModel{.name = "Card", .methods = {PaymentMethodModel{.id = 2, .nameEn = "Visa"}}}.toString(),
         "PaymentModel(name: Card, descriptionEn: , descriptionRu: , logoPath: , logoPath2: , debug: false, "
         "methods: [PaymentMethodModel(id: 2, nameEn: Visa, nameRu: , descriptionEn: , descriptionRu: , iconPath: , "
         "iconPath2: , debug: false)])"},
        {PartnerProgramInfoModel{.totalIncome = 1.25, .referralUrls = {"https://r/1"}, .rewardPercent = 20}.toString(),
         "PartnerProgramInfoModel(totalIncome: 1.25, withdrawalsSum: 0.0, lockedAmount: 0.0, referralUrls: "
         "[https://r/1], rewardPercent: 20, couponPercent: 0)"},
        {GroupeInfoSubModel{.maxQuantity = 100,
                            .periods = {30, 90},
                            .prices = {PricesModel{{1, 100}, 30, 1.5}},
                            .type = SubscriptionType::ipv4vip}
             .toString(),
         "GroupeInfoSubModel(maxQuantity: 100, periods: [30, 90], prices: [PricesModel(quantity: [1, 100], period: "
         "30, periodPrice: 1.5)], type: SubscriptionType.ipv4vip)"},
    };
    // EXPECT_EQ does not stop the test, so every mismatching pair is reported, not just the first.
    for (const auto &[actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// Equality on list fields depends on order: the same payment methods in a different order give an
// unequal PaymentModel, and the same holds for coupon names and for PricesModel quantity bounds.
// Equal records must also hash equally under the same seed.
TEST(BillingEntities, ListFieldsCompareInOrder) {
    const PaymentMethodModel visa{.id = 1};
    const PaymentMethodModel crypto{.id = 2};
    const PaymentModel a{.methods = {visa, crypto}};
    const PaymentModel same{.methods = {visa, crypto}};
    const PaymentModel reordered{.methods = {crypto, visa}};
    EXPECT_EQ(a, same);
    EXPECT_EQ(qHash(a, 0), qHash(same, 0));
    EXPECT_NE(a, reordered);
    EXPECT_NE((PartnerCouponsModel{{"a", "b"}, false}), (PartnerCouponsModel{{"b", "a"}, false}));
    EXPECT_NE((PricesModel{{1, 10}, 30, 1}), (PricesModel{{10, 1}, 30, 1}));
}

TEST(BillingEntities, ListsReadFromAStoredRecordAreReadOnly) {
    const PartnerProgramInfoModel info{.referralUrls = {"x"}};
    // The extra parentheses make decltype report the type of the member-access expression, so
    // these asserts check that referralUrls read through a const record is a const list, both
    // directly and through std::as_const.
    static_assert(std::is_const_v<std::remove_reference_t<decltype((info.referralUrls))>>);
    static_assert(std::is_const_v<std::remove_reference_t<decltype((std::as_const(info).referralUrls))>>);
    // A copy is independent of the record it came from.
    QList<QString> copy = info.referralUrls;
    // Appending to the copy must leave the record's list at its single original item.
    copy.append("y");
    EXPECT_EQ(info.referralUrls, QList<QString>{"x"});
}

// A default-constructed record must equal one built field for field from zeros, empty strings and
// empty lists.
TEST(BillingEntities, EmptyInstances) {
    EXPECT_EQ(CalcAmountModel{}, (CalcAmountModel{0, 0, CouponModel{"", 0}, 0}));
    EXPECT_EQ(PaymentModel{}.methods.size(), 0);
    EXPECT_EQ(PaymentMethodModel{}.id, 0);
    EXPECT_EQ(PartnerProgramInfoModel{}, (PartnerProgramInfoModel{0, 0, 0, {}, 0, 0}));
}
