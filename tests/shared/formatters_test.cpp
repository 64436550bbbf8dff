#include <gtest/gtest.h>

#include <QRegularExpression>
#include <ctime>
#include <memory>

#include "shared/date_text.h"
#include "shared/formatters.h"
#include "shared/padding_adaptive.h"
#include "support/test_support.h"

namespace {

// Switches the process time zone for the lifetime of the object. POSIX zone
// strings need no zone database on the machine.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char *tz) : m_env(new test::ScopedEnv("TZ", QString::fromLatin1(tz))) { tzset(); }
    ~ScopedTimeZone() {
        m_env.reset();  // restore TZ first, then let the C library read it again
        tzset();
    }

private:
    std::unique_ptr<test::ScopedEnv> m_env;
};

// The zones each date test runs under: UTC, a western zone with summer time and
// far eastern ones.
const char *const kZones[] = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "JST-9", "<+14>-14"};
const int kZoneOffsets[] = {0, -5 * 3600, 9 * 3600, 14 * 3600};  // in mid-January

void expectNowStandardText(const QString &text) {
    static const QRegularExpression form(QStringLiteral(R"(\A\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}(\d{3})?\z)"));
    ASSERT_TRUE(form.match(text).hasMatch()) << text.toStdString();
    const QDateTime read = QDateTime::fromString(text.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    EXPECT_LT(std::abs(read.msecsTo(QDateTime::currentDateTime())), 60'000) << text.toStdString();
}

}  // namespace

TEST(FormattersTest, FormatterDateIsTheSameInEveryTimeZone) {
    struct Case {
        const char *date;
        const char *pattern;
        const char *text;
    };
    const Case cases[] = {
        {"2025-11-15T12:09:22.676Z", "dd.MM.yyyy HH:mm", "15.11.2025 12:09"},
        {"2025-11-15T12:09:22.676Z", "dd.MM.yyyy, HH:mm", "15.11.2025, 12:09"},
        {"2025-11-15 23:59:59Z", "dd.MM.yyyy HH:mm", "15.11.2025 23:59"},
        {"2025-11-15T00:30:00+03:00", "dd.MM.yyyy HH:mm", "14.11.2025 21:30"},  // offsets go to UTC
        {"2025-11-15T12:09:22-0130", "dd.MM.yyyy HH:mm", "15.11.2025 13:39"},
        {"20251115T120922z", "dd.MM.yyyy HH:mm:ss", "15.11.2025 12:09:22"},
        {"2025-11-15T12Z", "dd.MM.yyyy HH:mm", "15.11.2025 12:00"},
        // No zone: a local time, shown as the wall clock it names.
        {"2025-11-15T12:09:22", "dd.MM.yyyy HH:mm", "15.11.2025 12:09"},
        {"2025-11-15", "dd.MM.yyyy, HH:mm", "15.11.2025, 00:00"},
        {"2025-01-05T07:03:09.5Z", "d/M/yy h:mm:ss.SS a", "5/1/25 7:03:09.50 AM"},
        {"2025-01-05T19:03:09.123456Z", "hh:mm a, SSSS", "07:03 PM, 1230"},
        {"2025-11-15T12:09:22Z", "EEE, MMM d 'at' HH 'o''clock'", "Sat, Nov 15 at 12 o'clock"},
        {"2025-11-15T12:09:22Z", "EEEE, MMMM y", "Saturday, November 2025"},
        {"2025-11-15T00:09:22Z", "k:mm K", "24:09 0"},
    };
    for (std::size_t z = 0; z < std::size(kZones); ++z) {
        ScopedTimeZone zone(kZones[z]);
        // The zone really is in force for Qt's local time.
        ASSERT_EQ(QDateTime(QDate(2025, 1, 15), QTime(12, 0)).offsetFromUtc(), kZoneOffsets[z]) << kZones[z];
        for (const Case &c : cases)
            EXPECT_EQ(formatterDate(QString::fromUtf8(c.date), QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
                << kZones[z] << " " << c.date << " " << c.pattern;
    }
}

TEST(FormattersTest, FormatterDateFallsBackToNow) {
    struct Case {
        const char *date;
        const char *pattern;
    };
    const Case cases[] = {
        {"", "dd.MM.yyyy HH:mm"},
        {"not a date", "dd.MM.yyyy HH:mm"},
        {"2025-02-30T00:00:00Z", "dd.MM.yyyy HH:mm"},  // no such day
        {"2025-11-15T24:00:00Z", "dd.MM.yyyy HH:mm"},
        {"2025-11-15T12:60:00Z", "dd.MM.yyyy HH:mm"},
        {"2025-11-15T12:00:00+24:00", "dd.MM.yyyy HH:mm"},
        {"2025-11-15T12:00:00Z ", "dd.MM.yyyy HH:mm"},
        {"15.11.2025", "dd.MM.yyyy HH:mm"},
        {"2025-11-15T12:00:00Z", "dd.MM.yyyy Q"},    // unknown pattern letter
        {"2025-11-15T12:00:00Z", "dd.MM.yyyy 'at"},  // unterminated quote
    };
    for (const char *tz : {"UTC0", "JST-9"}) {
        ScopedTimeZone zone(tz);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(tz) + " " + c.date + " " + c.pattern);
            expectNowStandardText(formatterDate(QString::fromUtf8(c.date), QString::fromUtf8(c.pattern)));
        }
    }
}

TEST(FormattersTest, StandardTextShowsMicrosecondsOnlyWhenSet) {
    const QDateTime value(QDate(2025, 1, 31), QTime(18, 5, 9, 123));
    EXPECT_EQ(DateText::standardText(value), QStringLiteral("2025-01-31 18:05:09.123"));
    EXPECT_EQ(DateText::standardText(value, 45), QStringLiteral("2025-01-31 18:05:09.123045"));
}

TEST(FormattersTest, RemainingTime) {
    using std::chrono::milliseconds;
    const QDateTime now(QDate(2025, 1, 1), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(getRemainingTime(QString(), now), milliseconds(0));
    EXPECT_EQ(getRemainingTime(QString()), milliseconds(0));
    EXPECT_EQ(getRemainingTime(QStringLiteral("2025-01-02T13:00:00.250Z"), now), milliseconds(90'000'250));
    EXPECT_EQ(getRemainingTime(QStringLiteral("2025-01-01T14:00:00+02:00"), now), milliseconds(0));
    EXPECT_EQ(getRemainingTime(QStringLiteral("2024-12-31T12:00:00Z"), now), milliseconds(-86'400'000));
    EXPECT_GT(getRemainingTime(QStringLiteral("2999-01-01")).count(), 0);
    EXPECT_LT(getRemainingTime(QStringLiteral("2000-01-01")).count(), 0);
    for (const char *bad : {"soon", "2025-13-01", " "})
        EXPECT_THROW(getRemainingTime(QString::fromUtf8(bad), now), FormatException) << bad;
}

TEST(FormattersTest, PeriodInDays) {
    struct Case {
        const char *first;
        const char *second;
        qint64 days;
    };
    const Case cases[] = {
        {"2025-01-01T00:00:00Z", "2025-01-01T23:59:59Z", 0},
        {"2025-01-01T00:00:00Z", "2025-01-02T00:00:00Z", 1},
        {"2025-01-01T00:00:00Z", "2025-01-02T23:00:00Z", 1},  // 1 day 23 hours
        {"2025-01-02T23:00:00Z", "2025-01-01T00:00:00Z", -1},
        {"2025-01-01T00:00:00Z", "2025-03-01T00:00:00Z", 59},
        {"2024-01-01T00:00:00Z", "2025-01-01T00:00:00Z", 366},
        {"2025-01-01T00:00:00+03:00", "2025-01-01T21:00:00Z", 1},
        {"2025-01-01", "2025-01-31", 30},
    };
    for (const char *tz : {"UTC0", "EST5EDT,M3.2.0,M11.1.0"}) {
        ScopedTimeZone zone(tz);
        for (const Case &c : cases)
            EXPECT_EQ(getPeriodInDays(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), c.days)
                << tz << " " << c.first << " " << c.second;
    }
    EXPECT_THROW(getPeriodInDays(QStringLiteral("2025-01-01"), QString()), FormatException);
    EXPECT_THROW(getPeriodInDays(QStringLiteral("yesterday"), QStringLiteral("2025-01-01")), FormatException);
}

TEST(FormattersTest, ProxyTraffic) {
    constexpr qint64 KB = 1024, MB = KB * KB, GB = MB * KB, TB = GB * KB;
    struct Case {
        qint64 bytes;
        const char *text;
    };
    const Case cases[] = {
        {0, "0B"},
        {1, "1B"},
        {1023, "1023B"},
        {1024, "1.0KB"},
        {1280, "1.3KB"},  // 1.25: an exact half rounds up
        {1536, "1.5KB"},
        {102144, "99.8KB"},  // 99.75
        {102400, "100KB"},
        {MB - 1, "1024KB"},  // 1023.999 stays in KB and rounds to whole units
        {MB, "1.0MB"},
        {1280 * KB, "1.3MB"},
        {GB, "1.0GB"},
        {TB, "1.0TB"},
        {1024 * TB, "1024TB"},  // nothing beyond TB
        {std::numeric_limits<qint64>::max(), "8388608TB"},
        {-5, "-5B"},
        {-2048, "-2048B"},
    };
    for (const Case &c : cases) EXPECT_EQ(formatProxyTraffic(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(FormattersTest, PaddingAdaptive) {
    EXPECT_EQ(paddingAdaptive(0), QMarginsF(20, 0, 20, 30));
    EXPECT_EQ(paddingAdaptive(0, 16), QMarginsF(20, 0, 20, 16));
    EXPECT_EQ(paddingAdaptive(34), QMarginsF(20, 0, 20, 34));
    EXPECT_EQ(paddingAdaptive(34, 16), QMarginsF(20, 0, 20, 34));
}
