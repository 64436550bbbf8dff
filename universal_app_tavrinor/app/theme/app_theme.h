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
    // The label of a control that does nothing (the disabled button's).
    Q_PROPERTY(QColor disabledText READ disabledText CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor information READ information CONSTANT)
    Q_PROPERTY(QColor greenButton READ greenButton CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor black READ black CONSTANT)
    Q_PROPERTY(QColor placeholderText READ placeholderText CONSTANT)
    Q_PROPERTY(QColor destructive READ destructive CONSTANT)
    Q_PROPERTY(QColor sunken READ sunken CONSTANT)
    Q_PROPERTY(QColor deepBackground READ deepBackground CONSTANT)
    // The connect button's face, top to bottom.
    Q_PROPERTY(QColor connectFaceTop READ connectFaceTop CONSTANT)
    // The radio mark: its rim's lower end, its face top to bottom (and the
    // lower end of the alternative face, whose top is `card`).
    Q_PROPERTY(QColor radioRimBottom READ radioRimBottom CONSTANT)
    Q_PROPERTY(QColor radioFaceTop READ radioFaceTop CONSTANT)
    Q_PROPERTY(QColor radioFaceBottom READ radioFaceBottom CONSTANT)
    Q_PROPERTY(QColor radioAlternativeFaceBottom READ radioAlternativeFaceBottom CONSTANT)
    // The developer tools: secondary and log texts, links, the active button.
    Q_PROPERTY(QColor debugText READ debugText CONSTANT)
    Q_PROPERTY(QColor debugLogText READ debugLogText CONSTANT)
    Q_PROPERTY(QColor debugLogMeta READ debugLogMeta CONSTANT)
    Q_PROPERTY(QColor debugLink READ debugLink CONSTANT)
    Q_PROPERTY(QColor debugActive READ debugActive CONSTANT)
    // The start-up error view, drawn on white before anything else exists.
    Q_PROPERTY(QColor startupErrorInk READ startupErrorInk CONSTANT)
    Q_PROPERTY(QColor startupErrorBody READ startupErrorBody CONSTANT)
    Q_PROPERTY(QColor startupErrorPressed READ startupErrorPressed CONSTANT)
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
    static QColor disabledText() { return QColor::fromRgba(0xFF636363u); }
    static QColor error() { return QColor::fromRgba(0xFFEC3641u); }
    static QColor success() { return QColor::fromRgba(0xFF61C67Bu); }
    static QColor warning() { return QColor::fromRgba(0xFFF6BA40u); }
    static QColor information() { return QColor::fromRgba(0xFF236BF6u); }
    static QColor greenButton() { return QColor::fromRgba(0xFF6FCF97u); }
    static QColor white() { return QColor::fromRgba(0xFFFFFFFFu); }
    static QColor black() { return QColor::fromRgba(0xFF000000u); }
    static QColor placeholderText() { return QColor::fromRgba(0xFF5C626Du); }
    static QColor destructive() { return QColor::fromRgba(0xFFE23A3Au); }
    static QColor sunken() { return QColor::fromRgba(0xFF171A1Fu); }
    static QColor deepBackground() { return QColor::fromRgba(0xFF0B0D11u); }
    static QColor connectFaceTop() { return QColor::fromRgba(0xFF171B24u); }
    static QColor radioRimBottom() { return QColor::fromRgba(0xFF34373Du); }
    static QColor radioFaceTop() { return QColor::fromRgba(0xFF1B1E22u); }
    static QColor radioFaceBottom() { return QColor::fromRgba(0xFF0D0D0Fu); }
    static QColor radioAlternativeFaceBottom() { return QColor::fromRgba(0xFF1A1C1Fu); }
    static QColor debugText() { return QColor::fromRgba(0xFF8A8F98u); }
    static QColor debugLogText() { return QColor::fromRgba(0xFFD8D8D8u); }
    static QColor debugLogMeta() { return QColor::fromRgba(0xFF9AA0AAu); }
    static QColor debugLink() { return QColor::fromRgba(0xFF5B8CFFu); }
    static QColor debugActive() { return QColor::fromRgba(0xFFFF9800u); }
    static QColor startupErrorInk() { return QColor::fromRgba(0xFF1F2A44u); }
    static QColor startupErrorBody() { return QColor::fromRgba(0xFF4A5570u); }
    static QColor startupErrorPressed() { return QColor::fromRgba(0xFF2C3D63u); }

    // `color` with its opacity set to `alpha` (0 to 1): the translucent
    // tints over the palette (`AppTheme.withAlpha(AppTheme.white, 0.06)`).
    Q_INVOKABLE static QColor withAlpha(const QColor &color, qreal alpha);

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
