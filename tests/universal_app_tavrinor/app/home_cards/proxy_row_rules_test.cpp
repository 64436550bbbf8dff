/*
 * Table tests of the ProxyRowRules functions, run in both English and Russian against a fixed
 * moment. They cover the expiry badge of bought and MTProto proxies, the whole days and hours
 * left, the time-left strip text, and the type, protocol and MTProto country labels. The badge
 * tables list one BadgeCase per end date and check each through expectBadge, including empty,
 * unreadable, past and zone-less dates.
 */
#include <gtest/gtest.h>

#include <QList>

#include "universal_app_tavrinor/app/home/proxy_row_rules.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

using namespace ProxyRowRules;

const AppLocalizations &enTexts = AppLocalizations::english();
const AppLocalizations &ruTexts = AppLocalizations::russian();

// A fixed `now` makes every remaining time depend only on the end dates built from it, never on
// the clock.
const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
const QColor red(0xE2, 0x3A, 0x3A);
const QColor grey(0xCB, 0xCB, 0xCB);

// `extraMinutes` adds the part under an hour. For example, endIn(5, 30) is 17:30 UTC on the same
// day, and endIn(-50, -59) is 50 h 59 min earlier.
QString endIn(qint64 hours, qint64 extraMinutes = 0) {
    return now.addSecs(hours * 3600 + extraMinutes * 60).toString(Qt::ISODate);
}

// `shown` tells whether the badge appears at all. `en` and `ru` are the expected texts, and
// `expiring` selects the red colours.
struct BadgeCase {
    const char *name;
    QString end;
    bool shown;
    const char *en;
    const char *ru;
    bool expiring;
};

// Visibility, the expiring flag and the colours are checked on the English badge only. The Russian
// badge is checked for its text alone. A hidden badge returns early, so its texts are never
// compared.
void expectBadge(const BadgeCase &c, const TimeBadge &english, const TimeBadge &russian) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(english.shown, c.shown);
    if (!c.shown) return;
    EXPECT_EQ(english.text, QString::fromUtf8(c.en));
    EXPECT_EQ(russian.text, QString::fromUtf8(c.ru));
    EXPECT_EQ(english.expiring, c.expiring);
    EXPECT_EQ(english.textColor, c.expiring ? red : grey);
    if (c.expiring) {
        EXPECT_EQ(english.background.rgb(), red.rgb());
        EXPECT_NEAR(english.background.alphaF(), 0.2, 0.01);
    } else {
        // A badge that is not expiring has an opaque dark background. An expiring one uses the red
        // at about 20% alpha.
        EXPECT_EQ(english.background, QColor(0x33, 0x38, 0x42));
    }
}

// The red threshold is strict: 4 days 23 hours is red, exactly 5 days is not. Less than a day is
// counted in hours. Empty or unreadable dates, and ends up to two hours past, read a red "0
// hours". Two days past hides the badge.
TEST(ProxyRowBadge, BoughtProxyShowsDaysOrHoursRedBelowFiveDays) {
    const QList<BadgeCase> cases{
        {"3 days", endIn(3 * 24 + 1), true, "3 days", "3 дня", true},
        {"30 days", endIn(30 * 24 + 5), true, "30 days", "30 дней", false},
        {"5 hours", endIn(5, 30), true, "5 hours", "5 часов", true},
        {"1 day", endIn(24), true, "1 day", "1 день", true},
        {"4 days 23 hours", endIn(4 * 24 + 23), true, "4 days", "4 дня", true},
        {"exactly 5 days", endIn(5 * 24), true, "5 days", "5 дней", false},
        {"empty", QString(), true, "0 hours", "0 часов", true},
        {"not a date", QStringLiteral("soon"), true, "0 hours", "0 часов", true},
        {"half a date", QStringLiteral("2026-13-45T99:00:00"), true, "0 hours", "0 часов", true},
        {"ended two hours ago", endIn(-2), true, "0 hours", "0 часов", true},
        {"ended two days ago", endIn(-48), false, "", "", false},
        // A date without a zone is local time.
        {"local date", now.toLocalTime().addSecs(10 * 86400 + 7200).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
         true, "10 days", "10 дней", false},
    };
    for (const BadgeCase &c : cases) expectBadge(c, remoteBadge(c.end, now, enTexts), remoteBadge(c.end, now, ruTexts));
}

// MTProto badges count whole days only, so 10 hours reads "0 days". Four days is still red, five
// is not. The expected English text for 21 is "21 day". Three days past hides the badge.
TEST(ProxyRowBadge, MtProxyShowsDaysOnlyRedAtFourOrLess) {
    const QList<BadgeCase> cases{
        {"10 hours", endIn(10), true, "0 days", "0 дней", true},
        {"4 days", endIn(4 * 24 + 3), true, "4 days", "4 дня", true},
        {"5 days", endIn(5 * 24 + 3), true, "5 days", "5 дней", false},
        {"21 days", endIn(21 * 24 + 3), true, "21 day", "21 день", false},
        {"empty", QString(), true, "0 days", "0 дней", true},
        {"not a date", QStringLiteral("never"), true, "0 days", "0 дней", true},
        {"ended three days ago", endIn(-72), false, "", "", false},
    };
    for (const BadgeCase &c : cases)
        expectBadge(c, mtProxyBadge(c.end, now, enTexts), mtProxyBadge(c.end, now, ruTexts));
}

// The hours figure is the total hours, not the remainder after days: 50 h 59 min gives 2 days and
// 50 hours. Negative spans truncate toward zero in the same way, and 59 minutes gives 0 for both.
// Unreadable dates give 0.
TEST(ProxyRowTime, RemainingTimeTruncatesTowardZero) {
    struct Case {
        QString end;
        qint64 days;
        qint64 hours;
    };
    const QList<Case> cases{
        {endIn(50, 59), 2, 50}, {endIn(-50, -59), -2, -50},          {endIn(0, 59), 0, 0},
        {QString(), 0, 0},      {QStringLiteral("yesterday"), 0, 0},
    };
    for (const Case &c : cases) {
        const RemainingTime left = remainingTime(c.end, now);
        EXPECT_EQ(left.days, c.days) << c.end.toStdString();
        EXPECT_EQ(left.hours, c.hours) << c.end.toStdString();
    }
}

// Here the hours are the remainder after whole days: 12 days 5 hours 10 minutes reads "12 days 5
// hours". The Russian forms change with the number, as in "1 день 1 час".
TEST(ProxyRowTime, StripReadsDaysAndHours) {
    EXPECT_EQ(timeLeftText(endIn(12 * 24 + 5, 10), now, enTexts), QStringLiteral("12 days 5 hours"));
    EXPECT_EQ(timeLeftText(endIn(12 * 24 + 5, 10), now, ruTexts), QStringLiteral("12 дней 5 часов"));
    EXPECT_EQ(timeLeftText(endIn(24 + 1), now, ruTexts), QStringLiteral("1 день 1 час"));
    // Ended, empty or not a date: nothing left, never a negative figure.
    for (const QString &end : {endIn(-30), QString(), QStringLiteral("n/a")})
        EXPECT_EQ(timeLeftText(end, now, enTexts), QStringLiteral("0 days 0 hours")) << end.toStdString();
}

// Only a dedicated IPv4 address gets the VIP suffix; IPv6 reads the same for both types. An
// MTProto country uses the given name if there is one, otherwise the code in upper case.
TEST(ProxyRowLabels, TypeAndProtocol) {
    EXPECT_EQ(typeLabel(IpType::shared, IpVersion::four), QStringLiteral("IPv4"));
    EXPECT_EQ(typeLabel(IpType::dedicated, IpVersion::four), QStringLiteral("IPv4VIP"));
    EXPECT_EQ(typeLabel(IpType::shared, IpVersion::six), QStringLiteral("IPv6"));
    EXPECT_EQ(typeLabel(IpType::dedicated, IpVersion::six), QStringLiteral("IPv6"));
    const QList<std::pair<TypeProxyEnum, const char *>> protocols{{TypeProxyEnum::http, "HTTP"},
                                                                  {TypeProxyEnum::socks, "SOCKS5"},
                                                                  {TypeProxyEnum::shadowsocks, "Shadowsocks"},
                                                                  {TypeProxyEnum::vless, "VLESS"},
                                                                  {TypeProxyEnum::none, "Not selected"}};
    for (const auto &[protocol, label] : protocols) EXPECT_EQ(protocolLabel(protocol), QString::fromUtf8(label));
    EXPECT_EQ(mtProxyCountryName(QStringLiteral("de"), QStringLiteral("Germany")), QStringLiteral("Germany"));
    EXPECT_EQ(mtProxyCountryName(QStringLiteral("xk"), QString()), QStringLiteral("XK"));
}

}  // namespace
