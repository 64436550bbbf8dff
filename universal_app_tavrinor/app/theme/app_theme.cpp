/*
 * Builds the single AppTheme instance and the two toolkit themes it owns. The constructor fills
 * each colour group as a positional list, so a QML index such as `backgroundColors[3]` names one
 * slot. Reordering a constructor list moves what every such index points to. The text scheme and
 * both toolkit themes are children of the theme. create() hands the same instance to every QML
 * engine under C++ ownership. Each list property is converted to a fresh QVariantList on every
 * read.
 */
#include "universal_app_tavrinor/app/theme/app_theme.h"

#include <QQmlEngine>
#include <initializer_list>

#include "universal_app_tavrinor/app/theme/text_scheme.h"

namespace {

// QColor::fromRgba takes #AARRGGBB, so the top byte is the alpha; kTransparent has alpha 0.
const QColor kWhite = QColor::fromRgba(0xFFFFFFFFu);
const QColor kBlack = QColor::fromRgba(0xFF000000u);
const QColor kTransparent = QColor::fromRgba(0x00000000u);

// `color` with its alpha set to `fraction`.
QColor at(QRgb color, qreal fraction) {
    QColor c = QColor::fromRgba(color);
    c.setAlphaF(fraction);
    return c;
}

AppTheme::Colors colors(std::initializer_list<QColor> list) { return AppTheme::Colors(list); }

QColor c(QRgb rgba) { return QColor::fromRgba(rgba); }

// Every button group has the same five-slot layout: the background, the text, two transparent
// slots, then one fixed colour shared by all groups.
AppTheme::Colors buttonGroup(QColor background, QColor text) {
    return colors({background, text, kTransparent, kTransparent, c(0xFF6FCF97)});
}

// Wraps each colour in a QVariant so QML receives an array of colours, built anew on each property
// read.
QVariantList toVariants(const AppTheme::Colors &list) {
    QVariantList variants;
    for (const QColor &color : list) variants.append(color);
    return variants;
}

}  // namespace

// Only onPrimary, error, onError, surface and onSurface depend on `dark`; every other role is the
// same in both themes.
ToolkitTheme::ToolkitTheme(bool dark, QObject *parent)
    : QObject(parent),
      isDark(dark),
      pageBackground(c(0xFF0F1218)),
      divider(c(0xFF1E2127)),
      dialogBackground(c(0xFF1E2127)),
      appBarBackground(c(0xFF0F1218)),
      appBarShadow(at(0xFF000000, 0.1)),
      primary(c(0xFF0F1218)),
      onPrimary(dark ? kBlack : kWhite),
      secondary(c(0xFF03DAC6)),
      onSecondary(c(0xFF1E2127)),
      error(dark ? c(0xFFCF6679) : c(0xFFB00020)),
      onError(dark ? kBlack : kWhite),
      surface(dark ? c(0xFF121212) : kWhite),
      onSurface(dark ? kWhite : kBlack),
      selection(at(0xFFCBCBCB, 0.5)),
      selectionHandle(c(0xFF333842)) {}

// Members are initialized in declaration order, which here matches this list. The m_buttons order
// must stay primary, secondary, destructive, disable, tertiary, quaternary, because the accessors
// below read slots 0 to 5 by position.
AppTheme::AppTheme()
    : m_background(colors({c(0xFF0F1218), c(0xFF1E2127), c(0xFF333842), at(0xFFEC3641, 0.1), at(0xFFF6BA40, 0.1),
                           at(0xFF61C67B, 0.1), at(0xFF236BF6, 0.1), kWhite, kBlack, c(0xFFFAC637), c(0xFF6FCF97),
                           c(0xFFE23A3A), c(0xFF34373D), c(0xFF2A2C30)})),
      m_foreground(colors({kWhite, kBlack, c(0xFFCBCBCB), c(0xFFEC3641), c(0xFF61C67B), c(0xFFF6BA40), c(0xFFEC3641),
                           c(0xFFF6BA40), c(0xFF61C67B), c(0xFF236BF6), c(0xFFFAC637), c(0xFF5C626D), c(0xFF4F4F4F),
                           c(0xFF636363), c(0xFF0F1218), c(0xFFE23A3A)})),
      m_icon(colors({kWhite, c(0xFFCBCBCB), c(0xFFFAC637), c(0xFF61C67B), c(0xFFF6BA40), c(0xFF4F4F4F)})),
      m_buttons({buttonGroup(c(0xFFFAC637), kBlack), buttonGroup(c(0xFF1E2127), kWhite),
                 buttonGroup(c(0xFF1E2127), c(0xFFEC3641)), buttonGroup(c(0xFFCBCBCB), c(0xFF636363)),
                 buttonGroup(kTransparent, kWhite), buttonGroup(c(0xFF1E2127), c(0xFFFAC637))}),
      m_input(colors({c(0xFF1E2127), c(0xFF2B2E36), c(0xFF333842), c(0xFF27292F), kWhite,        c(0xFF333842),
                      c(0xFF1E2127), kWhite,        c(0xFF1E2127), c(0xFFEC3641), kWhite,        c(0xFF1E2127),
                      c(0xFF333842), kWhite,        c(0xFFCBCBCB), kWhite,        c(0xFFFAC637), c(0xFFFAC637),
                      kTransparent,  kTransparent,  c(0xFFFAC637), kTransparent,  kTransparent,  kTransparent,
                      kTransparent,  kBlack})),
      m_navigation(colors({c(0xFF1E2127), c(0xFFFAC637), kWhite, kWhite, kTransparent, c(0xFF333842), c(0xFFFAC637)})),
      m_calendar(colors({c(0xFFFFF1CC), c(0xFFFAC637), kBlack, at(0xFFFFFFFF, 0.2)})),
      m_shadowAndGradient(
          colors({c(0xFFFFB800), c(0xFFDEB41E), c(0xFFDEA81E), c(0xFFFB3B3B), c(0xFFFF3F3F), c(0xFFDE1E1E),
                  c(0xFF9BFF00), c(0xFF93DE1E), c(0xFF93DE1E), kWhite, c(0xFFFAC637), c(0xFFCC3232)})),
      m_progressIndicator(colors({c(0xFF2EE735), c(0xFF45CC42), at(0xFF22DE1E, 0.4), c(0xFFCE8415), c(0xFFCF871A),
                                  at(0xFFDE911E, 0.4), c(0xFFE72E2E), c(0xFFBC3333), at(0xFFDE1E1E, 0.4)})),
      m_textScheme(TextScheme::adaptive(this)),
      m_lightToolkit(new ToolkitTheme(false, this)),
      m_darkToolkit(new ToolkitTheme(true, this)) {}

// The function-local static is initialized once, even under concurrent first calls. It is
// heap-allocated and never deleted, so it outlives any QML engine. The argument is ignored.
AppTheme &AppTheme::getTheme(bool /*isDark*/) {
    static AppTheme *const theme = new AppTheme;  // for the process; never destroyed
    return *theme;
}

// QML's singleton factory. CppOwnership keeps the JavaScript garbage collector from deleting the
// shared instance, and every engine gets the same object.
AppTheme *AppTheme::create(QQmlEngine *, QJSEngine *) {
    AppTheme *theme = &getTheme();
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

// Copies the colour and replaces only its alpha, so the RGB is kept.
QColor AppTheme::withAlpha(const QColor &color, qreal alpha) {
    QColor result = color;
    result.setAlphaF(float(alpha));
    return result;
}

QVariantList AppTheme::backgroundColorList() const { return toVariants(m_background); }
QVariantList AppTheme::foregroundColorList() const { return toVariants(m_foreground); }
QVariantList AppTheme::iconColorList() const { return toVariants(m_icon); }
// The indices follow the m_buttons order set in the constructor.
QVariantList AppTheme::primaryButtonColorList() const { return toVariants(m_buttons.at(0)); }
QVariantList AppTheme::secondaryButtonColorList() const { return toVariants(m_buttons.at(1)); }
QVariantList AppTheme::destructiveButtonColorList() const { return toVariants(m_buttons.at(2)); }
QVariantList AppTheme::disableButtonColorList() const { return toVariants(m_buttons.at(3)); }
QVariantList AppTheme::tertiaryButtonColorList() const { return toVariants(m_buttons.at(4)); }
QVariantList AppTheme::quaternaryButtonColorList() const { return toVariants(m_buttons.at(5)); }
QVariantList AppTheme::inputColorList() const { return toVariants(m_input); }
QVariantList AppTheme::navigationColorList() const { return toVariants(m_navigation); }
QVariantList AppTheme::calendarColorList() const { return toVariants(m_calendar); }
QVariantList AppTheme::shadowAndGradientColorList() const { return toVariants(m_shadowAndGradient); }
QVariantList AppTheme::progressIndicatorColorList() const { return toVariants(m_progressIndicator); }
