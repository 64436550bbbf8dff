/*
 * Checks the fixed rows the settings pages offer: proxy types, languages, feedback subjects, tag
 * colour swatches and the fallback for tag colours that are not known. Each test compares
 * SettingsPageRules or SettingsRows output with literal values. The operator<< below lets a failed
 * list comparison print readable rows. The language and feedback tests run under both English and
 * Russian localisations, to show which labels follow the language and which do not.
 */
#include "universal_app_tavrinor/app/settings/settings_page_rules.h"

#include <gtest/gtest.h>

#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/theme/app_theme.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

// How a failed comparison prints a row (found by argument-dependent lookup).
std::ostream &operator<<(std::ostream &out, const SettingsChoiceRow &row) {
    // Label and flag code go through toStdString, so Cyrillic labels print as UTF-8.
    return out << "{" << row.value << ", " << row.label.toStdString() << ", " << row.flagCode.toStdString() << "}";
}

namespace {

using Rows = QList<SettingsChoiceRow>;

TEST(SettingsRowsTest, TheProxyTypesAreTheFourProtocolsInCapitalsWithoutNotSelected) {
    // Each row holds a value, a label and a flag code. Proxy rows leave the flag code empty.
    const Rows expected{{int(TypeProxyEnum::http), "HTTP", {}},
                        {int(TypeProxyEnum::socks), "SOCKS5", {}},
                        {int(TypeProxyEnum::shadowsocks), "SHADOWSOCKS", {}},
                        {int(TypeProxyEnum::vless), "VLESS", {}}};
    const Rows rows = SettingsPageRules::proxyTypeRows();
    EXPECT_EQ(rows, expected);
    // What a choice stores is the protocol's display text, not the row's label.
    EXPECT_EQ(payload(TypeProxyEnum(rows[2].value)).type, "Shadowsocks");
    // No row stands for an unselected choice, in any letter case.
    for (const SettingsChoiceRow &row : rows) EXPECT_NE(row.label.toLower(), "not selected");
}

TEST(SettingsRowsTest, EachLanguageIsNamedInItselfWhateverTheLanguage) {
    // Both localisations must give these exact rows, flag codes included.
    const Rows expected{{int(LocaleEnum::ru), "Русский", "RU"}, {int(LocaleEnum::en), "English", "US"}};
    EXPECT_EQ(SettingsPageRules::languageRows(AppLocalizations::english()), expected);
    EXPECT_EQ(SettingsPageRules::languageRows(AppLocalizations::russian()), expected);
}

TEST(SettingsRowsTest, TheFeedbackMenuOffersFourSubjectsInItsOrder) {
    const Rows english{{int(SupportDepartmentType::support), "Technical support", {}},
                       {int(SupportDepartmentType::administration), "Administration", {}},
                       {int(SupportDepartmentType::refund), "Refund", {}},
                       {int(SupportDepartmentType::recommendation), "Feedback", {}}};
    EXPECT_EQ(SettingsPageRules::feedbackMenu(AppLocalizations::english()), english);
    const Rows russian = SettingsPageRules::feedbackMenu(AppLocalizations::russian());
    // ASSERT stops the test before russian[0] is read if the list has the wrong size.
    ASSERT_EQ(russian.size(), 4);
    EXPECT_EQ(russian[0].label, "Техподдержка");
    // The individual-servers department exists in SupportDepartmentType but must be absent from
    // the menu in both languages.
    for (const SettingsChoiceRow &row : english + russian) {
        EXPECT_NE(row.value, int(SupportDepartmentType::individualServers));
        EXPECT_NE(row.label, "Individual servers");
    }
}

TEST(SettingsRowsTest, TheSwatchesAreGreenBlueRedOrangeInTheirColours) {
    const QList<TagSwatch> expected{{int(TagsColor::green), "green", QColor(0xFF61C67B)},
                                    {int(TagsColor::blue), "blue", QColor(0xFF236BF6)},
                                    {int(TagsColor::red), "red", QColor(0xFFEC3641)},
                                    {int(TagsColor::orange), "orange", QColor(0xFFF6BA40)}};
    // Whole lists are compared, so swapping two swatches fails as surely as a wrong colour.
    EXPECT_EQ(SettingsPageRules::tagSwatches(), expected);
}

TEST(SettingsRowsTest, AnUnknownTagColourIsDrawnBlue) {
    for (const QString name : {"purple", "Blue", ""}) {
        EXPECT_EQ(SettingsRows::tagForeground(name), SettingsRows::tagForeground("blue")) << name.toStdString();
        EXPECT_EQ(SettingsRows::tagBackground(name), AppTheme::getTheme().tagBlueBackground()) << name.toStdString();
    }
    // A known name gets its own background, which shows the loop above passes only because those
    // names fall back to blue.
    EXPECT_EQ(SettingsRows::tagBackground("red"), AppTheme::getTheme().tagRedBackground());
}

}  // namespace
