/*
 * Tests the text and colour formatters. It covers the Russian plural rule that timePlural applies
 * in both languages, the day-and-hour text of a duration, and the tag colours chosen by colour
 * name against the app theme's background list.
 */
#include <gtest/gtest.h>

#include "universal_app_tavrinor/app/logic/formatters/app_formatters.h"
#include "universal_app_tavrinor/app/theme/app_theme.h"

namespace {

using namespace std::chrono_literals;

const AppLocalizations &en = AppLocalizations::english();
const AppLocalizations &ru = AppLocalizations::russian();

// The singular is used when count mod 10 is 1 but count mod 100 is not 11, as in 1, 21 and 101.
// The second Russian form covers 2 to 4, except 12 to 14. Every other count takes the third form,
// and English uses "day" only where Russian uses the singular.
TEST(TimePlural, FollowsTheRussianRuleInBothLanguages) {
    struct Case {
        qint64 count;
        const char *ru;
        const char *en;
    };
    const QList<Case> days{{1, "день", "day"},    {21, "день", "day"},  {101, "день", "day"}, {2, "дня", "days"},
                           {3, "дня", "days"},    {4, "дня", "days"},   {22, "дня", "days"},  {0, "дней", "days"},
                           {5, "дней", "days"},   {11, "дней", "days"}, {12, "дней", "days"}, {14, "дней", "days"},
                           {111, "дней", "days"}, {25, "дней", "days"}, {-1, "дней", "days"}, {-99, "день", "day"}};
    for (const Case &c : days) {
        EXPECT_EQ(timePlural(c.count, TimeUnit::day, ru), QString::fromUtf8(c.ru)) << c.count;
        EXPECT_EQ(timePlural(c.count, TimeUnit::day, en), QString::fromUtf8(c.en)) << c.count;
    }
    EXPECT_EQ(timePlural(12, TimeUnit::hour, ru), QStringLiteral("часов"));
    EXPECT_EQ(timePlural(12, TimeUnit::hour, en), QStringLiteral("hours"));
    EXPECT_EQ(timePlural(11, TimeUnit::month, ru), QStringLiteral("месяцов"));
    EXPECT_EQ(timePlural(11, TimeUnit::month, en), QStringLiteral("months"));
    EXPECT_EQ(timePlural(2, TimeUnit::month, ru), QStringLiteral("месяца"));
}

// Both parts are always written, even when zero. Minutes are dropped, not rounded, so 5 days 23
// hours 59 minutes gives "5 days 23 hours".
TEST(GetStringDyasAndHours, WritesDaysAndHoursAlways) {
    EXPECT_EQ(getStringDyasAndHours(26h, ru), QStringLiteral("1 день 2 часа"));
    EXPECT_EQ(getStringDyasAndHours(26h, en), QStringLiteral("1 day 2 hours"));
    EXPECT_EQ(getStringDyasAndHours(30min, ru), QStringLiteral("0 дней 0 часов"));
    EXPECT_EQ(getStringDyasAndHours(30min, en), QStringLiteral("0 days 0 hours"));
    EXPECT_EQ(getStringDyasAndHours(5 * 24h + 23h + 59min, en), QStringLiteral("5 days 23 hours"));
    EXPECT_EQ(getStringDyasAndHours(-26h, en), QStringLiteral("-1 days 22 hours"));
}

TEST(TagColors, ByColourNameWithBlueForAnythingElse) {
    const AppTheme &theme = AppTheme::getTheme();
    const QList<std::tuple<QString, QRgb, int>> cases{
        {"red", 0xFFEC3641, 3},    {"orange", 0xFFF6BA40, 4}, {"green", 0xFF61C67B, 5}, {"blue", 0xFF236BF6, 6},
        {"purple", 0xFF236BF6, 6}, {"Red", 0xFF236BF6, 6},    {"", 0xFF236BF6, 6},
    };
    for (const auto &[name, foreground, backgroundIndex] : cases) {
        EXPECT_EQ(parseForegroundTagColor(name).rgba(), foreground) << name.toStdString();
        const QColor background = parseBackgroundTagColor(name, theme);
        EXPECT_EQ(background, theme.backgroundColors().at(backgroundIndex)) << name.toStdString();
        EXPECT_EQ(background.rgb(), QColor::fromRgba(foreground).rgb());
        EXPECT_NEAR(background.alphaF(), 0.1, 0.002);
    }
}

}  // namespace
