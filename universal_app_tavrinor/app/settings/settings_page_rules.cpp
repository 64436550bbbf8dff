/*
 * Builds the rows of the settings choice pages from enumerations and localized texts.
 * `SettingsPageRules` returns them as plain lists; the `SettingsRows` QML singleton returns them
 * as variant lists. `SettingsRows` reads its texts from `Tr` at each call and relays `Tr`'s
 * change, so bound lists re-read in the new language. Tag colours come from the colour parsers,
 * with the background drawn against the current theme.
 */
#include "universal_app_tavrinor/app/settings/settings_page_rules.h"

#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/logic/enums/enum_titles.h"
#include "universal_app_tavrinor/app/logic/formatters/app_formatters.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/theme/app_theme.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/i18n/tr.h"

namespace {

template <typename T>
QVariantList variants(const QList<T> &rows) {
    QVariantList values;
    for (const T &row : rows) values.append(QVariant::fromValue(row));
    return values;
}

}  // namespace

namespace SettingsPageRules {

QList<SettingsChoiceRow> proxyTypeRows() {
    QList<SettingsChoiceRow> rows;
    // The none member is skipped. Each row's value is the member cast to int, its label is the
    // payload's type text in capitals, and it has no flag.
    for (TypeProxyEnum type : enumValues<TypeProxyEnum>())
        if (type != TypeProxyEnum::none) rows.append({int(type), payload(type).type.toUpper(), {}});
    return rows;
}

QList<SettingsChoiceRow> languageRows(const AppLocalizations &texts) {
    return {{int(LocaleEnum::ru), texts.languageNameRussian(), payload(LocaleEnum::ru).flagCountry},
            {int(LocaleEnum::en), texts.languageNameEnglish(), payload(LocaleEnum::en).flagCountry}};
}

QList<SupportDepartmentType> feedbackDepartments() {
    return {SupportDepartmentType::support, SupportDepartmentType::administration, SupportDepartmentType::refund,
            SupportDepartmentType::recommendation};
}

QList<SettingsChoiceRow> feedbackMenu(const AppLocalizations &texts) {
    QList<SettingsChoiceRow> rows;
    // Rows follow the order of `feedbackDepartments`, each with its localized title.
    for (SupportDepartmentType department : feedbackDepartments())
        rows.append({int(department), feedbackTitle(department, texts), {}});
    return rows;
}

QList<TagSwatch> tagSwatches() {
    QList<TagSwatch> swatches;
    for (TagsColor color : enumValues<TagsColor>()) {
        // The swatch name is the payload's colour name; its colour is that name parsed as a
        // foreground.
        const QString name = payload(color).color;
        swatches.append({int(color), name, parseForegroundTagColor(name)});
    }
    return swatches;
}

}  // namespace SettingsPageRules

SettingsRows::SettingsRows(Tr &tr, QObject *parent) : QObject(parent), m_tr(tr) {
    connect(&m_tr, &Tr::changed, this, &SettingsRows::changed);
}

SettingsRows *SettingsRows::create(QQmlEngine *engine, QJSEngine *) {
    return new SettingsRows(*AppRoot::of(engine).tr());
}

QVariantList SettingsRows::proxyTypeRows() const { return variants(SettingsPageRules::proxyTypeRows()); }
QVariantList SettingsRows::languageRows() const {
    return variants(SettingsPageRules::languageRows(m_tr.localizations()));
}
QVariantList SettingsRows::feedbackMenu() const {
    return variants(SettingsPageRules::feedbackMenu(m_tr.localizations()));
}
// Reads no text from `m_tr`, which is why this property is constant.
QVariantList SettingsRows::tagSwatches() const { return variants(SettingsPageRules::tagSwatches()); }

QColor SettingsRows::tagForeground(const QString &colorName) { return parseForegroundTagColor(colorName); }
QColor SettingsRows::tagBackground(const QString &colorName) {
    // The theme is read at each call, and no signal follows a theme change.
    return parseBackgroundTagColor(colorName, AppTheme::getTheme());
}
