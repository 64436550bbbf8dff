/*
 * Checks the pure rules behind the proxy details page against fixed inputs. These cover
 * remaining-time text from an end date measured from a fixed "now", which port each protocol
 * shows, the entries a proxy check sends, the copied and auto-renewal texts, and the settings of
 * each chip kind. The remaining-time and check-entry cases run as parameterised suites named after
 * their case. Texts are compared in English and, where given, in Russian.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QList>

#include "universal_app_tavrinor/app/home/proxy_chips_source.h"
#include "universal_app_tavrinor/app/home/proxy_detail_rules.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

using namespace ProxyDetailRules;

const AppLocalizations &en = AppLocalizations::english();
const AppLocalizations &ru = AppLocalizations::russian();
// A fixed clock makes the remaining-time results independent of when the tests run.
const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// An end `days` whole days and an hour from now (an hour short for a past end).
QString endIn(qint64 days) { return now.addSecs(days * 86400 + (days < 0 ? -3600 : 3600)).toString(Qt::ISODate); }

struct RemainingCase {
    const char *name;
    QString end;
    const char *en;
    const char *ru;
};

// A month counts as 30 days: 45 gives 1 month 15 days, 29 stays as days, and 360 gives 12 months 0
// days. A past end gives negative days, and an empty or unparsable end gives 0 days.
const RemainingCase remainingCases[] = {
    {"MonthAndDays", endIn(45), "1 month 15 days", "1 месяц 15 дней"},
    {"UnderAMonth", endIn(29), "29 days", "29 дней"},
    {"TwelveMonths", endIn(360), "12 months 0 days", "12 месяцов 0 дней"},
    {"Ended", endIn(-3), "-3 days", "-3 дней"},
    {"NoEndDate", QString(), "0 days", "0 дней"},
    {"NotADate", QStringLiteral("soon"), "0 days", "0 дней"},
};

class RemainingTest : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingTest, MonthsOfThirtyDaysThenTheDaysLeftInBothLanguages) {
    const RemainingCase c = GetParam();
    EXPECT_EQ(remainingText(c.end, now, en), QString::fromUtf8(c.en));
    EXPECT_EQ(remainingText(c.end, now, ru), QString::fromUtf8(c.ru));
}

INSTANTIATE_TEST_SUITE_P(Ends, RemainingTest, ::testing::ValuesIn(remainingCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A port of 0 stands for a port the proxy doesn't have, as the check cases rely on.
ProxyModel withPorts(qint64 http, qint64 socks) {
    return ProxyModel{.id = 1,
                      .ip = "203.0.113.5",
                      .portHttp = http,
                      .portSocks5 = socks,
                      .username = "u",
                      .password = "proxy-Secret-9"};
}

TEST(ProxyDetailRulesTest, ThePortShownFollowsTheProtocolInUse) {
    const struct {
        TypeProxyEnum protocol;
        qint64 port;
    } cases[] = {{TypeProxyEnum::http, 3128},
                 {TypeProxyEnum::socks, 1090},
                 {TypeProxyEnum::shadowsocks, 1090},
                 {TypeProxyEnum::vless, 1090},
                 {TypeProxyEnum::none, 1090}};
    // HTTP shows the HTTP port, and every other protocol, none included, shows the SOCKS5 port.
    // The enum's name is printed on failure.
    for (const auto &c : cases)
        EXPECT_EQ(portFor(withPorts(3128, 1090), c.protocol), c.port) << enumName(c.protocol).toStdString();
}

struct CheckCase {
    const char *name;
    ProxyModel proxy;
    QStringList expected;  // "host:port user password" per entry
};

// There is one entry per non-zero port, with HTTP first, and no ports gives no entries. A set
// internalIp replaces the public ip as the checked host.
const CheckCase checkCases[] = {
    {"BothPortsHttpFirst",
     withPorts(3128, 1090),
     {"203.0.113.5:3128 u proxy-Secret-9", "203.0.113.5:1090 u proxy-Secret-9"}},
    {"Socks5Only", withPorts(0, 1090), {"203.0.113.5:1090 u proxy-Secret-9"}},
    {"NoPortNoCheck", withPorts(0, 0), {}},
    {"TheInternalAddressIsChecked",
     withPorts(3128, 0).copyWith({.internalIp = QStringLiteral("10.1.2.3")}),
     {"10.1.2.3:3128 u proxy-Secret-9"}},
};

class CheckEntriesTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckEntriesTest, OneEntryPerPortWithTheCredentials) {
    QStringList entries;
    for (const CheckProxyModel &entry : checkEntries(GetParam().proxy))
        entries.append(QStringLiteral("%1:%2 %3 %4")
                           .arg(entry.host, entry.port, entry.username.value_or("-"), entry.password.value_or("-")));
    EXPECT_EQ(entries, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Proxies, CheckEntriesTest, ::testing::ValuesIn(checkCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ProxyDetailRulesTest, CopiedTextsQuoteTheValueAsEachLanguageDoes) {
    EXPECT_EQ(copiedText(QStringLiteral("203.0.113.5"), en), QStringLiteral(u"Copied \u201c203.0.113.5\u201d"));
    // English wraps the value in opening and closing curly quotes (U+201C, U+201D). Russian puts
    // U+201D on both sides.
    EXPECT_EQ(copiedText(QStringLiteral("203.0.113.5"), ru), QStringLiteral(u"Скопировано \u201d203.0.113.5\u201d"));
}

TEST(ProxyDetailRulesTest, AutoRenewalIsDaysOrDisabled) {
    EXPECT_EQ(autoRenewalText(30, en), QStringLiteral("30 days"));
    EXPECT_EQ(autoRenewalText(30, ru), QStringLiteral("30 дней"));
    // Zero days reads as disabled rather than "0 days".
    EXPECT_EQ(autoRenewalText(0, en), QStringLiteral("Disabled"));
    EXPECT_EQ(autoRenewalText(0, ru), QStringLiteral("Отключено"));
}

TEST(ProxyChipKindTest, EachKindHasItsLimitWordsAndColours) {
    const struct {
        ProxyChipKind kind;
        int maximum;
        const char *title;
        const char *limit;
        const char *warning;
        bool tagColours;
    } cases[] = {
        {ProxyChipKind::tags, 5, "Tags", "Maximum 5 tags", "", true},
        {ProxyChipKind::accessIps, 3, "Allowed IPs", "Maximum 3 allowed IPs",
         "Applying changes may take up to 10 minutes", false},
    };
    for (const auto &c : cases) {
        const ProxyChipKindSettings &s = settingsOf(c.kind);
        EXPECT_EQ(s.maxSelected, c.maximum);
        EXPECT_EQ(s.title(en), QString::fromUtf8(c.title));
        EXPECT_EQ(s.limitText(en), QString::fromUtf8(c.limit));
        // Only accessIps has a warning function; for tags it is empty and the case expects an
        // empty string.
        EXPECT_EQ(s.warningText ? s.warningText(en) : QString(), QString::fromUtf8(c.warning));
        EXPECT_EQ(s.tagColours, c.tagColours);
    }
    EXPECT_EQ(settingsOf(ProxyChipKind::accessIps).warningText(ru),
              QStringLiteral("Применение изменений может занимать до 10 минут"));
    EXPECT_EQ(settingsOf(ProxyChipKind::tags).limitText(ru), QStringLiteral("Максимум 5 тегов"));
}

}  // namespace
