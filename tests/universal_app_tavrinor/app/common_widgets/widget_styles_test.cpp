/*
 * Checks the static tables and helpers in WidgetStyles. buttonBehaviour turns a button type and
 * three flags into four behaviour flags, and a named table checks it. Other cases pin some colours
 * of buttons and snack bars, the country lookup, and the snack bar time, which scales with
 * TimeScale.
 */
#include <gtest/gtest.h>

#include "shared/time_scale.h"
#include "universal_app_tavrinor/app/common_widgets/widget_styles.h"

namespace {

using WidgetEnums::ButtonType;

// One row: the inputs to buttonBehaviour, and the four flags it must return in the order shown
// below.
struct BehaviourCase {
    const char *name;
    ButtonType type;
    bool hasTap, isDisabled, isLoading;
    ButtonBehaviour expected;
};

// {tapEnabled, showsSpinner, pressAnimated, pointerCursor}
const BehaviourCase behaviourCases[] = {
    {"PrimaryWithTap", ButtonType::primary, true, false, false, {true, false, true, true}},
    {"WithoutTap", ButtonType::primary, false, false, false, {false, false, false, false}},
    // Disabled with a callback: shrinks when pressed, never fires, arrow cursor.
    {"DisabledWithTap", ButtonType::secondary, true, true, false, {false, false, true, false}},
    // Loading keeps the tap.
    {"LoadingFlagKeepsTap", ButtonType::primary, true, false, true, {true, true, true, true}},
    {"LoadingAndDisabled", ButtonType::primary, true, true, true, {false, true, true, false}},
    {"LoadingType", ButtonType::loading, true, false, false, {false, true, true, false}},
    // The grey type only colours.
    {"DisableTypeStillTaps", ButtonType::disable, true, false, false, {true, false, true, true}},
};

// Across the rows: the tap needs a callback, no disabled flag and a type other than loading. The
// spinner shows for the loading flag or the loading type. The press animation needs only a
// callback, and the pointer cursor goes with an enabled tap.
class ButtonBehaviourTable : public testing::TestWithParam<BehaviourCase> {};

TEST_P(ButtonBehaviourTable, Decides) {
    const BehaviourCase &c = GetParam();
    const ButtonBehaviour b = WidgetStyles::buttonBehaviour(c.type, c.hasTap, c.isDisabled, c.isLoading);
    EXPECT_EQ(b.tapEnabled, c.expected.tapEnabled);
    EXPECT_EQ(b.showsSpinner, c.expected.showsSpinner);
    EXPECT_EQ(b.pressAnimated, c.expected.pressAnimated);
    EXPECT_EQ(b.pointerCursor, c.expected.pointerCursor);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonBehaviourTable, testing::ValuesIn(behaviourCases),
                         [](const testing::TestParamInfo<BehaviourCase> &info) { return info.param.name; });

TEST(WidgetStyles, ColourTables) {
    EXPECT_EQ(WidgetStyles::buttonConfig(ButtonType::primary).backgroundColor, QColor(0xfa, 0xc6, 0x37));
    EXPECT_EQ(WidgetStyles::buttonConfig(ButtonType::destructive).foregroundColor, QColor(0xec, 0x36, 0x41));
    // The loading type's button and text colours are both fully transparent.
    EXPECT_EQ(WidgetStyles::buttonConfig(ButtonType::loading).backgroundColor.alpha(), 0);
    EXPECT_EQ(WidgetStyles::buttonConfig(ButtonType::loading).foregroundColor.alpha(), 0);
    EXPECT_EQ(WidgetStyles::buttonConfig(ButtonType::green).backgroundColor, QColor(0x6f, 0xcf, 0x97));

    using WidgetEnums::SnackBarType;
    EXPECT_EQ(WidgetStyles::snackBarAppearance(SnackBarType::error).accent, QColor(0xec, 0x36, 0x41));
    EXPECT_EQ(WidgetStyles::snackBarAppearance(SnackBarType::success).accent, QColor(0x61, 0xc6, 0x7b));
    // QColor::fromRgba reads the alpha from the top byte, so these two colours carry their own
    // transparency.
    EXPECT_EQ(WidgetStyles::snackBarAppearance(SnackBarType::normal).accent, QColor::fromRgba(0xE61E2127));
    EXPECT_EQ(WidgetStyles::snackBarAppearance(SnackBarType::normal).bodyBackground, QColor::fromRgba(0xE60F1218));
}

TEST(WidgetStyles, FindCountryTakesTheFirstExactCode) {
    const QVariantList countries = {
        QVariantMap{{QStringLiteral("code"), QStringLiteral("de")}, {QStringLiteral("nameEn"), QStringLiteral("x")}},
        QVariantMap{{QStringLiteral("code"), QStringLiteral("DE")},
                    {QStringLiteral("nameEn"), QStringLiteral("Germany")}},
        QVariantMap{{QStringLiteral("code"), QStringLiteral("DE")},
                    {QStringLiteral("nameEn"), QStringLiteral("later")}},
    };
    // The match is case-sensitive, so "de" is skipped, and the first of the two "DE" entries wins.
    EXPECT_EQ(WidgetStyles::findCountry(countries, QStringLiteral("DE")).toMap().value(QStringLiteral("nameEn")),
              QStringLiteral("Germany"));
    // A null QVariant comes back when no code matches and when the list is empty.
    EXPECT_TRUE(WidgetStyles::findCountry(countries, QStringLiteral("FR")).isNull());
    EXPECT_TRUE(WidgetStyles::findCountry({}, QStringLiteral("DE")).isNull());
}

TEST(WidgetStyles, SnackBarTimeFollowsTheTimeScale) {
    TimeScale::setFactor(0.01);
    // The duration is seconds × 1000 × factor: 3 × 1000 × 0.01 = 30 ms.
    EXPECT_EQ(WidgetStyles::snackBarDurationMs(3), 30);
    // The factor is global, so it is reset before the unscaled check, where 5 s gives 5000 ms.
    TimeScale::setFactor(1.0);
    EXPECT_EQ(WidgetStyles::snackBarDurationMs(5), 5000);
}

}  // namespace
