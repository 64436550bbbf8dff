#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
#include "universal_app_tavrinor/app/theme/text_scheme.h"

// A theme of the toolkit's own controls (palette roles, dialogs, app bars),
// one for the light mode and one for the dark mode.
class ToolkitTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Toolkit themes come from AppTheme")
    Q_PROPERTY(bool isDark MEMBER isDark CONSTANT)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor dialogBackground MEMBER dialogBackground CONSTANT)
    Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground CONSTANT)
    Q_PROPERTY(QColor appBarShadow MEMBER appBarShadow CONSTANT)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor onError MEMBER onError CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
    Q_PROPERTY(QColor selection MEMBER selection CONSTANT)
    Q_PROPERTY(QColor selectionHandle MEMBER selectionHandle CONSTANT)
public:
    ToolkitTheme(bool dark, QObject *parent);

    bool isDark;
    QColor pageBackground, divider, dialogBackground, appBarBackground, appBarShadow;
    QColor primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface;
    QColor selection, selectionHandle;
};

// The application's fixed design: the colour groups, the text styles and
// the two toolkit themes. It does not change with the light or dark mode:
// both modes give this one instance, built on first use and kept for the
// process. QML reads `AppTheme.textScheme.body14Regular`,
// `AppTheme.backgroundColors[3]`, `AppTheme.accent`.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The colour groups, colours in declaration order.
    Q_PROPERTY(QVariantList backgroundColors READ backgroundColorList CONSTANT)
    Q_PROPERTY(QVariantList foregroundColors READ foregroundColorList CONSTANT)
    Q_PROPERTY(QVariantList iconColors READ iconColorList CONSTANT)
    Q_PROPERTY(QVariantList primaryButtonColors READ primaryButtonColorList CONSTANT)
    Q_PROPERTY(QVariantList secondaryButtonColors READ secondaryButtonColorList CONSTANT)
    Q_PROPERTY(QVariantList destructiveButtonColors READ destructiveButtonColorList CONSTANT)
    Q_PROPERTY(QVariantList disableButtonColors READ disableButtonColorList CONSTANT)
    Q_PROPERTY(QVariantList tertiaryButtonColors READ tertiaryButtonColorList CONSTANT)
    Q_PROPERTY(QVariantList quaternaryButtonColors READ quaternaryButtonColorList CONSTANT)
    Q_PROPERTY(QVariantList inputColors READ inputColorList CONSTANT)
    Q_PROPERTY(QVariantList navigationColors READ navigationColorList CONSTANT)
    Q_PROPERTY(QVariantList calendarColors READ calendarColorList CONSTANT)
    Q_PROPERTY(TextScheme *textScheme READ textScheme CONSTANT)
    Q_PROPERTY(QVariantList shadowAndGradientColors READ shadowAndGradientColorList CONSTANT)
    Q_PROPERTY(QVariantList progressIndicatorColors READ progressIndicatorColorList CONSTANT)
    // The palette values that recur across the screens.
    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor raised READ raised CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor information READ information CONSTANT)
    Q_PROPERTY(QColor greenButton READ greenButton CONSTANT)
    // The toolkit themes of the light and the dark mode.
    Q_PROPERTY(ToolkitTheme *lightToolkitTheme READ lightToolkitTheme CONSTANT)
    Q_PROPERTY(ToolkitTheme *darkToolkitTheme READ darkToolkitTheme CONSTANT)
public:
    using Colors = QList<QColor>;

    // The one theme; `isDark` makes no difference.
    static AppTheme &getTheme(bool isDark = false);
    static AppTheme *create(QQmlEngine *engine, QJSEngine *);

    const Colors &backgroundColors() const { return m_background; }
    const Colors &foregroundColors() const { return m_foreground; }
    const Colors &iconColors() const { return m_icon; }
    // primary, secondary, destructive, disable, tertiary, quaternary
    const QList<Colors> &buttonColors() const { return m_buttons; }
    const Colors &inputColors() const { return m_input; }
    const Colors &navigationColors() const { return m_navigation; }
    const Colors &calendarColors() const { return m_calendar; }
    TextScheme *textScheme() const { return m_textScheme; }
    const Colors &shadowAndGradientColors() const { return m_shadowAndGradient; }
    // Triples (gradient start, gradient end, glow) for good, medium and bad.
    const Colors &progressIndicatorColors() const { return m_progressIndicator; }

    // The tag tints of the background group (10 % of the tag colour).
    QColor tagRedBackground() const { return m_background.at(3); }
    QColor tagOrangeBackground() const { return m_background.at(4); }
    QColor tagGreenBackground() const { return m_background.at(5); }
    QColor tagBlueBackground() const { return m_background.at(6); }

    static QColor pageBackground() { return QColor::fromRgba(0xFF0F1218u); }
    static QColor card() { return QColor::fromRgba(0xFF1E2127u); }
    static QColor raised() { return QColor::fromRgba(0xFF333842u); }
    static QColor outline() { return QColor::fromRgba(0xFF27292Fu); }
    static QColor accent() { return QColor::fromRgba(0xFFFAC637u); }
    static QColor secondaryText() { return QColor::fromRgba(0xFFCBCBCBu); }
    static QColor muted() { return QColor::fromRgba(0xFF4F4F4Fu); }
    static QColor error() { return QColor::fromRgba(0xFFEC3641u); }
    static QColor success() { return QColor::fromRgba(0xFF61C67Bu); }
    static QColor warning() { return QColor::fromRgba(0xFFF6BA40u); }
    static QColor information() { return QColor::fromRgba(0xFF236BF6u); }
    static QColor greenButton() { return QColor::fromRgba(0xFF6FCF97u); }

    ToolkitTheme *lightToolkitTheme() const { return m_lightToolkit; }
    ToolkitTheme *darkToolkitTheme() const { return m_darkToolkit; }

private:
    AppTheme();

    QVariantList backgroundColorList() const;
    QVariantList foregroundColorList() const;
    QVariantList iconColorList() const;
    QVariantList primaryButtonColorList() const;
    QVariantList secondaryButtonColorList() const;
    QVariantList destructiveButtonColorList() const;
    QVariantList disableButtonColorList() const;
    QVariantList tertiaryButtonColorList() const;
    QVariantList quaternaryButtonColorList() const;
    QVariantList inputColorList() const;
    QVariantList navigationColorList() const;
    QVariantList calendarColorList() const;
    QVariantList shadowAndGradientColorList() const;
    QVariantList progressIndicatorColorList() const;

    Colors m_background, m_foreground, m_icon;
    QList<Colors> m_buttons;
    Colors m_input, m_navigation, m_calendar, m_shadowAndGradient, m_progressIndicator;
    TextScheme *m_textScheme;
    ToolkitTheme *m_lightToolkit;
    ToolkitTheme *m_darkToolkit;
};
