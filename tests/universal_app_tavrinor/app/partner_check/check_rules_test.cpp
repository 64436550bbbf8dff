/*
 * Pins down the pure display and rating rules of the proxy check and speed test. These cover how a
 * latency becomes seconds text, the protocol chip, how results split by validity, the ping and
 * speed thresholds, how full the bars are and how unmeasured figures read. Each rule is a static
 * CheckRules function driven by a table of boundary values. The last test checks that the English
 * and Russian localizations insert an already formatted number into their templates.
 */
#include "universal_app_tavrinor/app/logic/settings/check_rules.h"

#include <gtest/gtest.h>

#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

using std::chrono::microseconds;
using S = StateProgressIndicator;

// The latency is given in microseconds and shown in seconds with two decimals. For example,
// 1234567 µs is 1.234567 s and reads "1.23", 12345678 µs rounds up to "12.35", and 999999 µs
// rounds to "1.00".
TEST(CheckRules, TheCheckTimeIsWholeMillisecondsInSecondsWithTwoDecimals) {
    const std::pair<qint64, const char *> cases[] = {
        {1999, "0.00"}, {1234567, "1.23"}, {0, "0.00"}, {10000, "0.01"}, {999999, "1.00"}, {12345678, "12.35"},
    };
    for (const auto &[latency, text] : cases)
        EXPECT_EQ(CheckRules::checkTimeText(microseconds(latency)), text) << latency;
}

TEST(CheckRules, TheProtocolChip) {
    EXPECT_EQ(CheckRules::protocolChip(TypeProxyEnum::http), "HTTP");
    EXPECT_EQ(CheckRules::protocolChip(TypeProxyEnum::socks), "SOCKS");
    // A proxy type with no protocol gets an empty chip rather than a label.
    EXPECT_EQ(CheckRules::protocolChip(TypeProxyEnum::none), "");
}

// Both output lists keep the input's relative order: a and c stay in that order among the valid
// results, b and d among the invalid ones.
TEST(CheckRules, TheSplitKeepsTheOrderOfAllResults) {
    auto result = [](const char *host, bool valid) { return ProxyCheckResultModel{.host = host, .valid = valid}; };
    const CheckRules::ValiditySplit split =
        CheckRules::splitByValidity({result("a", true), result("b", false), result("c", true), result("d", false)});
    const auto hosts = [](const QList<ProxyCheckResultModel> &results) {
        QStringList names;
        for (const ProxyCheckResultModel &r : results) names << r.host;
        return names;
    };
    EXPECT_EQ(hosts(split.valid), (QStringList{"a", "c"}));
    EXPECT_EQ(hosts(split.invalid), (QStringList{"b", "d"}));
}

// Pings up to 100 rate good, 101 to 300 rate normal, and anything above 300 rates bad. -1, the
// unmeasured value, also rates bad.
TEST(CheckRules, PingRatings) {
    const std::pair<qint64, S> cases[] = {
        {0, S::good}, {100, S::good}, {101, S::normal}, {300, S::normal}, {301, S::bad}, {5000, S::bad}, {-1, S::bad},
    };
    for (const auto &[ping, rating] : cases) EXPECT_EQ(CheckRules::ratePing(ping), rating) << ping;
}

// Download rates good from 60, normal from 10 and bad below that. Upload shares the 60 mark but
// stays normal down to 5. So 9.99 is a bad download but a normal upload, and 4.99 is bad for both.
TEST(CheckRules, SpeedRatings) {
    struct Case {
        double megabits;
        S download;
        S upload;
    };
    const Case cases[] = {
        {120, S::good, S::good},   {60, S::good, S::good}, {59.99, S::normal, S::normal}, {10, S::normal, S::normal},
        {9.99, S::bad, S::normal}, {5, S::bad, S::normal}, {4.99, S::bad, S::bad},        {0, S::bad, S::bad},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CheckRules::rateDownload(c.megabits), c.download) << c.megabits;
        EXPECT_EQ(CheckRules::rateUpload(c.megabits), c.upload) << c.megabits;
    }
}

// Fill grows linearly up to its cap and is clamped at both ends. 300 ms is half of 600 and gives
// 0.5; 60 Mbit/s is half of 120 and gives 0.5. Values beyond the cap stay at 1.0, and 0 or -1 stay
// at 0.0.
TEST(CheckRules, TheBarsFillAt600MsAnd120Mbits) {
    const std::pair<qint64, double> pings[] = {{600, 1.0}, {1200, 1.0}, {300, 0.5}, {0, 0.0}, {-1, 0.0}};
    for (const auto &[ping, fill] : pings) EXPECT_DOUBLE_EQ(CheckRules::pingFill(ping), fill) << ping;
    const std::pair<double, double> speeds[] = {{120, 1.0}, {500, 1.0}, {60, 0.5}, {0, 0.0}};
    for (const auto &[speed, fill] : speeds) EXPECT_DOUBLE_EQ(CheckRules::speedFill(speed), fill) << speed;
}

// A ping reads as a whole number, while a speed rounds to two decimals, so 87.456 reads "87.46". A
// speed of 0 reads a dash like an unmeasured ping.
TEST(CheckRules, AnUnmeasuredPingReadsADashAndSpeedsTwoDecimals) {
    EXPECT_EQ(CheckRules::pingText(-1), "—");
    EXPECT_EQ(CheckRules::pingText(42), "42");
    EXPECT_EQ(CheckRules::speedText(0), "—");
    EXPECT_EQ(CheckRules::speedText(87.456), "87.46");
}

// A figure the test did not measure (ping -1, speed 0: no protocol it
// measures, or a step that failed) reads "—", rates bad and leaves its bar
// empty; the slowest measured speed still reads its figure.
TEST(CheckRules, UnmeasuredFiguresReadADashAndRateBad) {
    struct SpeedCase {
        double megabits;
        bool measured;
        const char *text;
    };
    // Any positive speed counts as measured. So 0.004 reads "0.00" rather than a dash, yet it
    // still rates bad for both directions because it is below 5.
    const SpeedCase speeds[] = {
        {0, false, "—"}, {-1, false, "—"}, {0.004, true, "0.00"}, {0.01, true, "0.01"}, {4.99, true, "4.99"},
    };
    for (const SpeedCase &c : speeds) {
        SCOPED_TRACE(c.megabits);
        EXPECT_EQ(CheckRules::isSpeedMeasured(c.megabits), c.measured);
        EXPECT_EQ(CheckRules::speedText(c.megabits), c.text);
        EXPECT_EQ(CheckRules::rateDownload(c.megabits), S::bad);
        EXPECT_EQ(CheckRules::rateUpload(c.megabits), S::bad);
        // The fill is only asserted for unmeasured speeds; the small measured ones are left
        // unchecked.
        if (!c.measured) {
            EXPECT_DOUBLE_EQ(CheckRules::speedFill(c.megabits), 0.0);
        }
    }
    // A ping of 0 counts as measured and reads "0"; only -1 is tried as unmeasured here.
    const std::pair<qint64, bool> pings[] = {{-1, false}, {0, true}, {42, true}};
    for (const auto &[ping, measured] : pings) {
        SCOPED_TRACE(ping);
        EXPECT_EQ(CheckRules::isPingMeasured(ping), measured);
        EXPECT_EQ(CheckRules::pingText(ping) == "—", !measured);
    }
    EXPECT_EQ(CheckRules::ratePing(-1), S::bad);
}

// The templates take the count or percent as a ready-made string and place it inside the localized
// sentence, in both languages.
TEST(CheckTexts, TheStartButtonCountsTheTickedProxies) {
    EXPECT_EQ(AppLocalizations::english().speedCheckSelected("1"), "Check selected (1)");
    EXPECT_EQ(AppLocalizations::russian().speedCheckSelected("1"), "Проверить выбранные (1)");
    EXPECT_EQ(AppLocalizations::english().checkResultValid("2"), "Valid 2");
    EXPECT_EQ(AppLocalizations::russian().partnerCouponText("15"),
              "Новый пользователь, который воспользуется вашим купоном, получит скидку 15% и станет вашим рефералом.");
    EXPECT_EQ(AppLocalizations::english().partnerCouponText("15"),
              "A new user who uses your coupon will receive a 15% discount and become your referral.");
}

}  // namespace
