#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "shared/enums/support_department_type.h"
#include "shared/enums/tags_color.h"
#include "shared/enums/type_proxy_enum.h"
#include "universal_app_tavrinor/app/logic/enums/app_enums.h"

class AppLocalizations;
class QQmlEngine;
class QJSEngine;
class Tr;

// One row of a settings choice page or menu: the member it stands for (its
// index in its enumeration), the label it shows and, for a language, the
// country code of its flag.
struct SettingsChoiceRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsChoiceRow)
    Q_PROPERTY(int value MEMBER value)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString flagCode MEMBER flagCode)
public:
    int value = 0;
    QString label;
    QString flagCode;
    friend bool operator==(const SettingsChoiceRow &, const SettingsChoiceRow &) = default;
};

// One swatch of the tag colour picker: the colour, its backend name and how
// it is drawn.
struct TagSwatch {
    Q_GADGET
    QML_VALUE_TYPE(tagSwatch)
    Q_PROPERTY(int value MEMBER value)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QColor color MEMBER color)
public:
    int value = 0;
    QString name;
    QColor color;
    friend bool operator==(const TagSwatch &, const TagSwatch &) = default;
};

namespace SettingsPageRules {

// The default protocols a user may choose, in the order HTTP, SOCKS5,
// Shadowsocks, VLESS: each labelled with its display text in capitals.
// "Not selected" is no choice.
QList<SettingsChoiceRow> proxyTypeRows();
// Russian, then English, each named in itself whatever the language, with
// the country code of its flag.
QList<SettingsChoiceRow> languageRows(const AppLocalizations &texts);
// The subjects of the feedback form's menu: support, administration,
// refund, recommendation. Individual servers take no feedback.
QList<SettingsChoiceRow> feedbackMenu(const AppLocalizations &texts);
QList<SupportDepartmentType> feedbackDepartments();
// The picker's swatches: green, blue, red, orange.
QList<TagSwatch> tagSwatches();

}  // namespace SettingsPageRules

// The rules of the settings pages for QML, in the current language (follows
// `Tr`): `SettingsRows.proxyTypeRows`, `SettingsRows.tagForeground(name)`.
class SettingsRows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList proxyTypeRows READ proxyTypeRows NOTIFY changed)
    Q_PROPERTY(QVariantList languageRows READ languageRows NOTIFY changed)
    Q_PROPERTY(QVariantList feedbackMenu READ feedbackMenu NOTIFY changed)
    Q_PROPERTY(QVariantList tagSwatches READ tagSwatches CONSTANT)
public:
    // No default constructor: QML calls create().
    explicit SettingsRows(Tr &tr, QObject *parent = nullptr);
    static SettingsRows *create(QQmlEngine *engine, QJSEngine *);

    QVariantList proxyTypeRows() const;
    QVariantList languageRows() const;
    QVariantList feedbackMenu() const;
    QVariantList tagSwatches() const;

    // A tag's text and chip colours by the backend's colour name (anything
    // but "red", "orange" and "green" is blue); pure, so a chip may ask.
    Q_INVOKABLE static QColor tagForeground(const QString &colorName);
    Q_INVOKABLE static QColor tagBackground(const QString &colorName);

signals:
    void changed();

private:
    Tr &m_tr;
};
