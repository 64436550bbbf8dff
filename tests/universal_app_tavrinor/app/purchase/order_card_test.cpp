/*
 * Unit tests of OrderCard's static helpers and of OrderIdCopier. They map the order type/version
 * codes to subscription kinds and check the remaining-time and day-count texts, including input
 * that cannot be parsed. They also check that the copier ignores repeated taps while it is busy.
 */
#include "universal_app_tavrinor/app/orders/order_card.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "universal_app_tavrinor/support/recording_clipboard.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

TEST(OrderCard, KindsByTypeAndVersion) {
    struct Case {
        qint64 ipType, ipVersion;
        SubscriptionType kind;
    };
    // Only 1/4 and 2/6 have kinds of their own; every other pair, the unknown 0/0 included, falls
    // back to ipv4.
    const Case cases[] = {{1, 4, SubscriptionType::ipv4vip},
                          {2, 6, SubscriptionType::ipv6},
                          {1, 6, SubscriptionType::ipv4},
                          {2, 4, SubscriptionType::ipv4},
                          {0, 0, SubscriptionType::ipv4}};
    for (const Case &c : cases)
        EXPECT_EQ(OrderCard::orderKind(c.ipType, c.ipVersion), c.kind) << c.ipType << "/" << c.ipVersion;
}

// A fixed "now" keeps the remaining-time results independent of the clock.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);

TEST(OrderCard, RemainingInDaysAndHoursWhileNotPast) {
    const QString end = QStringLiteral("2026-03-02T15:30:00Z");
    // The end is 29.5 hours ahead: one whole day, then 5 whole hours, with the half hour dropped.
    // The Russian text takes the plural form each number needs.
    EXPECT_EQ(OrderCard::remaining(end, kNow, AppLocalizations::english()), QStringLiteral("1 day 5 hours"));
    EXPECT_EQ(OrderCard::remaining(end, kNow, AppLocalizations::russian()), QStringLiteral("1 день 5 часов"));
    // An end already past gives no text rather than a negative span.
    EXPECT_EQ(OrderCard::remaining(QStringLiteral("2026-02-28T10:00:00Z"), kNow, AppLocalizations::english()),
              std::nullopt);
}

TEST(OrderCard, UnreadableDatesNeverThrow) {
    // Blank text, words and a date with an impossible month and day all fail to parse.
    for (const char *bad : {"", "   ", "not a date", "2026-13-45"}) {
        SCOPED_TRACE(bad);
        const QString text = QString::fromLatin1(bad);
        EXPECT_EQ(OrderCard::remaining(text, kNow, AppLocalizations::english()), std::nullopt);
        // Either end unreadable makes days show a dash.
        EXPECT_EQ(OrderCard::days(text, QStringLiteral("2026-03-02T15:30:00Z")), QStringLiteral("—"));
        EXPECT_EQ(OrderCard::days(QStringLiteral("2026-03-02T15:30:00Z"), text), QStringLiteral("—"));
    }
    // The span is 29 days and 23 hours, so the partial day is dropped.
    EXPECT_EQ(OrderCard::days(QStringLiteral("2026-03-01T10:00:00Z"), QStringLiteral("2026-03-31T09:00:00Z")),
              QStringLiteral("29"));
}

TEST(OrderIdCopier, ThreeTapsWithinASecondCopyOnceAndShowOneMessage) {
    // Scales time by 0.02 in this scope, so waiting for the copier to be free below stays short.
    const test::ScopedTimeScale scale{0.02};
    apptest::RecordingClipboard clipboard;
    QStringList shown;
    OrderIdCopier copier([&]() -> Clipboard & { return clipboard; }, [&](const QString &id) { shown.append(id); });
    // The first tap copies and shows the message; the next two, while the copier is busy, do
    // neither and return false.
    EXPECT_TRUE(copier.copy(77));
    EXPECT_FALSE(copier.copy(77));
    EXPECT_FALSE(copier.copy(77));
    EXPECT_EQ(clipboard.copied, QStringList{QStringLiteral("77")});
    EXPECT_EQ(shown, QStringList{QStringLiteral("77")});
    // Once the busy time is over, the next id is copied again.
    ASSERT_TRUE(test::waitUntil([&] { return !copier.isBusy(); }));
    EXPECT_TRUE(copier.copy(78));
    EXPECT_EQ(clipboard.copied, (QStringList{QStringLiteral("77"), QStringLiteral("78")}));
}

}  // namespace
