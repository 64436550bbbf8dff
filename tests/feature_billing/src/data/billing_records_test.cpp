/*
 * Exercises the billing JSON records (fromJson, toJson, equality, hashing, toString) and the
 * mappers that turn them into domain models. Mappers turn balance and amount figures from
 * hundredths into units, cut fractional ids down to whole numbers, and fill missing keys or a
 * missing record with model defaults. Records reject a value of the wrong JSON type with
 * JsonTypeError. Partner program figures are the exception: they are read leniently from a number
 * or numeric text, and anything else reads as 0.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <cmath>
#include <limits>

#include "feature_billing/src/data/mappers/balance_data_mapper.h"
#include "feature_billing/src/data/mappers/calc_amount_data_mapper.h"
#include "feature_billing/src/data/mappers/operation_data_mapper.h"
#include "feature_billing/src/data/mappers/partner_coupons_data_mapper.h"
#include "feature_billing/src/data/mappers/partner_program_info_data_mapper.h"
#include "feature_billing/src/data/mappers/payment_data_mapper.h"

using json = nlohmann::ordered_json;

// A balance of 1234 hundredths becomes 12.34, while partner_balance 5 stays 5 and is not divided.
TEST(BillingMappers, AmountsInHundredthsAreDividedAndDefaultsFilled) {
    EXPECT_EQ(BalanceDataMapper::toModel(BalanceData::fromJson({{"balance", 1234}, {"partner_balance", 5}})),
              (BalanceModel{.balance = 12.34, .partnerBalance = 5}));
    // An empty object and an absent record both map to the default model.
    EXPECT_EQ(BalanceDataMapper::toModel(BalanceData::fromJson(json::object())), BalanceModel{});
    EXPECT_EQ(BalanceDataMapper::toModel(std::nullopt), BalanceModel{});

    // 950 becomes 9.5 and 1000 becomes 10; with no coupon key the model still gets an empty
    // CouponModel.
    EXPECT_EQ(CalcAmountDataMapper::toModel(CalcAmountData::fromJson({{"amount", 950}, {"initial_amount", 1000}})),
              (CalcAmountModel{.amount = 9.5, .initialAmount = 10, .coupon = CouponModel{}}));
    // The id 4.9 is cut to 4, and the coupon percent 10 is not divided.
    EXPECT_EQ(CalcAmountDataMapper::toModel(CalcAmountData::fromJson(
                  {{"amount", 900}, {"coupon", {{"name", "SALE"}, {"percent", 10}}}, {"id", 4.9}})),
              (CalcAmountModel{.amount = 9, .coupon = {.name = "SALE", .percent = 10}, .id = 4}));
    EXPECT_EQ(CalcAmountDataMapper::toModel(std::nullopt), CalcAmountModel{});

    // The id 12.7 is cut to 12, and the amount stays as the server's text.
    EXPECT_EQ(OperationDataMapper::toModel(OperationData::fromJson(
                  {{"id", 12.7}, {"amount", "$ 5.00"}, {"payment_system", "Card"}, {"pay_date", "2024-01-02"}})),
              (OperationModel{.id = 12, .amount = "$ 5.00", .paymentSystem = "Card", .payDate = "2024-01-02"}));
    EXPECT_EQ(OperationDataMapper::toModel(OperationData::fromJson(json::object())), OperationModel{});
}

TEST(BillingMappers, PaymentSystemsAndMethodsDefaultEveryMissingKey) {
    // Every key is optional; a missing key leaves the default.
    EXPECT_EQ(PaymentMethodData::fromJson(json::object()), PaymentMethodData{});
    EXPECT_EQ(PaymentDataMapper::toModel(PaymentData::fromJson({{"name", "Card"}})), (PaymentModel{.name = "Card"}));
    const json system = {{"name", "Card"},
                         {"description_en", "Cards"},
                         {"description_ru", "Карты"},
                         {"logo_path", "a.svg"},
                         {"logo_path_2", "b.svg"},
                         {"debug", true},
                         {"methods",
                          {{{"id", 3},
                            {"name_en", "Visa"},
                            {"name_ru", "Виза"},
                            {"description_en", "d"},
                            {"description_ru", "о"},
                            {"icon_path", "v.svg"},
                            {"icon_path_2", "v2.svg"},
                            {"debug", false}},
                           {{"id", 4}}}}};
    // The first method's debug false equals the model default, so it is left out, and the second
    // method keeps only its id.
    const PaymentModel expected{.name = "Card",
                                .descriptionEn = "Cards",
                                .descriptionRu = "Карты",
                                .logoPath = "a.svg",
                                .logoPath2 = "b.svg",
                                .debug = true,
                                .methods = {{.id = 3,
                                             .nameEn = "Visa",
                                             .nameRu = "Виза",
                                             .descriptionEn = "d",
                                             .descriptionRu = "о",
                                             .iconPath = "v.svg",
                                             .iconPath2 = "v2.svg"},
                                            {.id = 4}}};
    EXPECT_EQ(PaymentDataMapper::toModel(PaymentData::fromJson(system)), expected);
    // Written back under the same keys.
    EXPECT_EQ(PaymentData::fromJson(PaymentData::fromJson(system).toJson()), PaymentData::fromJson(system));
}

// Coupons map to their value strings in list order (B before A), not sorted by id.
TEST(BillingMappers, PartnerCouponsKeepTheirCodesInOrder) {
    const auto coupons = PartnerCouponsData::fromJson(
        {{"coupons", {{{"id", 2}, {"value", "B"}}, {{"id", 1}, {"value", "A"}}}}, {"can_create", true}});
    EXPECT_EQ(PartnerCouponsDataMapper::toModel(coupons),
              (PartnerCouponsModel{.coupons = {"B", "A"}, .canCreate = true}));
    EXPECT_EQ(PartnerCouponsDataMapper::toModel(PartnerCouponsData::fromJson(json::object())), PartnerCouponsModel{});
}

// Each decoder must throw JsonTypeError; the case name is printed when one does not.
TEST(BillingRecords, AValueOfAnotherJsonTypeFailsTheRecord) {
    struct Case {
        const char *name;
        std::function<void()> decode;
    };
    const std::vector<Case> cases = {
        {"operation amount as a number",
         [] {
             OperationData::fromJson({{"amount", 5}});
         }},
        {"balance as text",
         [] {
             BalanceData::fromJson({{"balance", "12"}});
         }},
        {"coupon not an object",
         [] {
             CalcAmountData::fromJson({{"coupon", "SALE"}});
         }},
        {"methods element not an object",
         [] {
             PaymentData::fromJson({{"methods", {1}}});
         }},
        {"methods not a list",
         [] {
             // The methods key here holds an object with key id rather than a list.
             PaymentData::fromJson({{"methods", {{"id", 1}}}});
         }},
        {"method debug as text",
         [] {
             PaymentMethodData::fromJson({{"debug", "yes"}});
         }},
        {"coupons element not an object",
         [] {
             PartnerCouponsData::fromJson({{"coupons", {"A"}}});
         }},
        {"coupon value as a number",
         [] {
             PartnerCouponData::fromJson({{"value", 7}});
         }},
        {"referral url not text",
         [] {
             // One non-text element fails the whole list.
             PartnerProgramInfoData::fromJson({{"referral_urls", {"a", 1}}});
         }},
    };
    for (const auto &c : cases) EXPECT_THROW(c.decode(), JsonTypeError) << c.name;
}

// The number 12.5 becomes 12 as an integer, but the text "12.5" gives 0 as an integer and 12.5 as
// a double. Surrounding spaces in text are ignored. Text that is not a number, or reads as nan,
// inf or out of range, gives 0. A value beyond 64 bits gives 0 as an integer but keeps its double.
// A non-finite number, a boolean, null or a list gives 0 for both.
TEST(BillingRecords, PartnerFiguresAreReadLeniently) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        json value;
        double asDouble;
        qint64 asInt;
    };
    const std::vector<Case> cases = {
        {"number", 12.5, 12.5, 12},
        {"fraction truncated", 7.9, 7.9, 7},
        {"negative fraction truncated toward zero", -7.9, -7.9, -7},
        {"text of a fraction", "12.5", 12.5, 0},
        {"text of an integer", "7", 7, 7},
        {"text with spaces", " 7 ", 7, 7},
        {"text that is no number", "abc", 0, 0},
        {"text nan", "nan", 0, 0},
        {"text inf", "inf", 0, 0},
        {"text out of range", "1e400", 0, 0},
        {"text of an integer beyond 64 bits", "9223372036854775808", 9223372036854775808.0, 0},
        {"number beyond 64 bits", 1e30, 1e30, 0},
        {"unsigned beyond 64 bits", json(std::numeric_limits<std::uint64_t>::max()), 18446744073709551615.0, 0},
        {"largest 64-bit integer", json(std::numeric_limits<qint64>::max()), 9223372036854775807.0,
         std::numeric_limits<qint64>::max()},
        {"non-finite number", json(inf), 0, 0},
        {"boolean", true, 0, 0},
        {"null", nullptr, 0, 0},
        {"list", json::array({1}), 0, 0},
    };
    // Each value goes through both readers, so each case pins both results.
    for (const auto &c : cases) {
        EXPECT_EQ(PartnerProgramInfoData::doubleFromJson(c.value), c.asDouble) << c.name;
        EXPECT_EQ(PartnerProgramInfoData::intFromJson(c.value), c.asInt) << c.name;
    }

    // locked_amount "nan" reads as 0, so the model keeps its default; "7" gives 7 and 7.9 is cut
    // to 7 for the percent fields.
    const auto info = PartnerProgramInfoData::fromJson({{"partner_program_total_income", "12.5"},
                                                        {"withdrawals_sum", 3},
                                                        {"locked_amount", "nan"},
                                                        {"reward_percent", "7"},
                                                        {"coupon_percent", 7.9}});
    EXPECT_EQ(
        PartnerProgramInfoDataMapper::toModel(info),
        (PartnerProgramInfoModel{.totalIncome = 12.5, .withdrawalsSum = 3, .rewardPercent = 7, .couponPercent = 7}));
    // Referral addresses keep their order.
    EXPECT_EQ(PartnerProgramInfoData::fromJson({{"referral_urls", {"https://a", "https://b"}}}).referralUrls,
              (QList<QString>{"https://a", "https://b"}));
}

// Records with equal fields compare equal and hash alike with the same seed.
TEST(BillingRecords, RecordsCompareFieldWiseAndPrintTheirFields) {
    const auto a = CalcAmountData::fromJson({{"amount", 950}, {"coupon", {{"name", "SALE"}}}});
    const auto b = CalcAmountData::fromJson({{"amount", 950}, {"coupon", {{"name", "SALE"}}}});
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 0), qHash(b, 0));
    // Leaving out the coupon makes the records differ.
    EXPECT_NE(a, CalcAmountData::fromJson({{"amount", 950}}));
    // toString shows the raw hundredths as a double (950.0) and null for absent fields, with the
    // nested coupon printed in place.
    EXPECT_EQ(a.toString(),
              QStringLiteral("CalcAmountData(amount: 950.0, initialAmount: null, coupon: CouponData(name: SALE, "
                             "percent: null), id: null)"));
    // toJson writes every key, with null for absent ones, so the keys survive a round trip.
    EXPECT_EQ(a.toJson(), (json{{"amount", 950.0},
                                {"initial_amount", nullptr},
                                {"coupon", {{"name", "SALE"}, {"percent", nullptr}}},
                                {"id", nullptr}}));
}
