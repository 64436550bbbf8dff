/*
 * Checks the application theme in one process: the single AppTheme instance, the size and a few
 * values of each colour group, the light and dark toolkit themes, the text scheme's 45 styles with
 * their line heights, families and weights, and the bundled fonts. The TextScheme and AppFonts
 * tests read every style through one shared scheme, so what `AppFonts::load` registers is what
 * each style's font resolves to. Font loading is expected to be repeatable, and the font files
 * must sit uncompressed in the resources.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QResource>
#include <QSet>

#include "universal_app_tavrinor/app/theme/app_fonts.h"
#include "universal_app_tavrinor/app/theme/app_theme.h"

namespace {

// Every TextScheme and AppFonts test reads the same scheme of the theme's single instance, so
// style pointers can be compared by address.
const TextScheme &scheme() { return *AppTheme::getTheme().textScheme(); }

// The dark flag selects no separate object: both calls return the same address.
TEST(AppTheme, OneInstanceForLightAndDark) { EXPECT_EQ(&AppTheme::getTheme(false), &AppTheme::getTheme(true)); }

TEST(AppTheme, ColourGroupsInDeclarationOrder) {
    const AppTheme &theme = AppTheme::getTheme();
    // Each group's size is pinned, so adding, removing or moving a colour in any group fails here
    // and shows which group changed.
    EXPECT_EQ(theme.backgroundColors().size(), 14);
    EXPECT_EQ(theme.foregroundColors().size(), 16);
    EXPECT_EQ(theme.iconColors().size(), 6);
    EXPECT_EQ(theme.inputColors().size(), 26);
    EXPECT_EQ(theme.navigationColors().size(), 7);
    EXPECT_EQ(theme.calendarColors().size(), 4);
    EXPECT_EQ(theme.shadowAndGradientColors().size(), 12);
    EXPECT_EQ(theme.progressIndicatorColors().size(), 9);
    ASSERT_EQ(theme.buttonColors().size(), 6);
    // Each of the six button groups holds five colours and all share the same last colour.
    for (const AppTheme::Colors &group : theme.buttonColors()) {
        EXPECT_EQ(group.size(), 5);
        EXPECT_EQ(group.last().rgba(), 0xFF6FCF97u);
    }
    EXPECT_EQ(theme.backgroundColors().first().rgba(), 0xFF0F1218u);
    EXPECT_EQ(theme.buttonColors().at(0).at(0).rgba(), 0xFFFAC637u);  // primary: accent on black
    EXPECT_EQ(theme.buttonColors().at(0).at(1).rgba(), 0xFF000000u);
    // Group 4's first colour is fully transparent, whatever its RGB.
    EXPECT_EQ(theme.buttonColors().at(4).at(0).alpha(), 0);  // tertiary: transparent
    EXPECT_EQ(theme.inputColors().last().rgba(), 0xFF000000u);
    // Alpha is stored as an integer, so the fraction is compared with a small tolerance instead of
    // exactly.
    EXPECT_NEAR(theme.progressIndicatorColors().at(2).alphaF(), 0.4, 0.002);
    EXPECT_EQ(theme.progressIndicatorColors().at(6).rgba(), 0xFFE72E2Eu);
}

TEST(AppTheme, ToolkitThemesDifferOnlyWhereTheModeDoes) {
    const ToolkitTheme &light = *AppTheme::getTheme().lightToolkitTheme();
    const ToolkitTheme &dark = *AppTheme::getTheme().darkToolkitTheme();
    EXPECT_FALSE(light.isDark);
    EXPECT_TRUE(dark.isDark);
    // The page background is the same in both modes and equals the first background colour checked
    // above; error and surface are where the modes differ.
    EXPECT_EQ(light.pageBackground, dark.pageBackground);
    EXPECT_EQ(light.pageBackground.rgba(), 0xFF0F1218u);
    EXPECT_EQ(light.error.rgba(), 0xFFB00020u);
    EXPECT_EQ(dark.error.rgba(), 0xFFCF6679u);
    EXPECT_EQ(light.surface.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(dark.surface.rgba(), 0xFF121212u);
    EXPECT_NEAR(light.selection.alphaF(), 0.5, 0.002);
}

TEST(TextScheme, FortyFiveStylesWithTheirLineBoxes) {
    // `styleCount` must match the list's length, and 45 distinct names mean no style is listed
    // twice under one name.
    ASSERT_EQ(scheme().styles().size(), TextScheme::styleCount);
    QSet<QString> names;
    for (const TextStyle *style : scheme().styles()) names.insert(style->name());
    EXPECT_EQ(names.size(), 45);

    const TextStyle *bold = scheme().compact16Bold();
    const TextStyle *semiBold = scheme().compact16SemiBold();
    // The line box is pixel size times factor: 16 × 1.25 = 20 and 16 × 0.9375 = 15, so two styles
    // of the same size get different boxes.
    EXPECT_EQ(bold->pixelSize(), 16);
    EXPECT_DOUBLE_EQ(bold->lineHeightFactor(), 1.25);
    EXPECT_DOUBLE_EQ(bold->lineHeight(), 20.0);
    EXPECT_DOUBLE_EQ(semiBold->lineHeightFactor(), 0.9375);
    EXPECT_DOUBLE_EQ(semiBold->lineHeight(), 15.0);
    // Every "15 px" style has a 15 px box whatever its size.
    for (const TextStyle *style : {scheme().compact24Bold(), scheme().compact11Regular(), scheme().display15Bold()})
        EXPECT_DOUBLE_EQ(style->lineHeight(), 15.0) << style->name().toStdString();
    // A factor of 1 gives a 50 px box; the ExtraBold display style at 28 px gets 28 × 1.2 = 33.6.
    EXPECT_DOUBLE_EQ(scheme().compact50Bold()->lineHeight(), 50.0);
    EXPECT_DOUBLE_EQ(scheme().display28ExtraBold()->lineHeight(), 28 * 1.2);

    // Styles that look alike are still separate entries at positions 22 and 23, and looksLike
    // tells the tight variant from the plain one.
    EXPECT_TRUE(scheme().title22SemiBold()->looksLike(*scheme().body22SemiBold()));
    EXPECT_EQ(scheme().styles().at(22), scheme().title22SemiBold());
    EXPECT_EQ(scheme().styles().at(23), scheme().body22SemiBold());
    EXPECT_FALSE(scheme().body14Medium()->looksLike(*scheme().body14MediumTight()));
}

TEST(TextScheme, FamiliesAndWeights) {
    for (qsizetype i = 0; i < scheme().styles().size(); ++i) {
        const TextStyle *style = scheme().styles().at(i);
        // Positions 19 to 21 are the only Raleway styles; moving styles in the list shifts this
        // range.
        const bool raleway = i >= 19 && i <= 21;
        EXPECT_EQ(style->family(), raleway ? QStringLiteral("Raleway") : QStringLiteral("Source Sans Pro"))
            << style->name().toStdString();
        // Each style's QFont carries the style's own pixel size and weight.
        EXPECT_EQ(style->font().pixelSize(), style->pixelSize());
        EXPECT_EQ(style->font().weight(), style->weight());
    }
    EXPECT_EQ(scheme().display15Bold()->weight(), 700);
    EXPECT_EQ(scheme().body18Black()->weight(), 900);
    EXPECT_EQ(scheme().display8ExtraBold()->pixelSize(), 8);
}

TEST(AppFonts, BothFamiliesLoad) {
    AppFonts::load();
    // A second call must leave the already loaded families usable.
    AppFonts::load();  // once per process
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(QStringLiteral("Source Sans Pro")));
    EXPECT_TRUE(families.contains(QStringLiteral("Raleway")));
    for (const TextStyle *style : {scheme().body14Regular(), scheme().compact16SemiBold(), scheme().compact50Bold(),
                                   scheme().body18Black(), scheme().display28ExtraBold(), scheme().display15Bold()}) {
        // QFontInfo reports the font actually resolved, so a missing file would show up as a
        // fallback family or a different size.
        const QFontInfo info(style->font());
        EXPECT_EQ(info.family(), style->family()) << style->name().toStdString();
        EXPECT_EQ(info.pixelSize(), style->pixelSize()) << style->name().toStdString();
    }
    // The resolved weights 800 and 600 show the loaded files supply these weights rather than a
    // nearby one.
    EXPECT_EQ(QFontInfo(scheme().display28ExtraBold()->font()).weight(), 800);
    EXPECT_EQ(QFontInfo(scheme().compact16SemiBold()->font()).weight(), 600);
}

// The font database reads the files where they lie in the library: stored
// compressed, each would be copied onto the heap (1.5 MB in all).
TEST(AppFonts, TheFilesAreStoredUncompressed) {
    // Every listed font path must be a valid resource and stored with no compression.
    for (const QString &path : AppFonts::files()) {
        const QResource resource(path);
        ASSERT_TRUE(resource.isValid()) << path.toStdString();
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << path.toStdString();
    }
}

}  // namespace
