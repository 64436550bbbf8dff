/*
 * Maps a connection state to the connect button's full look, with texts from the English or
 * Russian localization. QML reaches it through a singleton that calls lookFor with the language
 * code.
 */
#include "universal_app_tavrinor/app/home/connect_button_style.h"

#include <QQmlEngine>

#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {
const QColor kGreen(0x93, 0xDE, 0x1E);
const QColor kRed(0xDE, 0x1E, 0x1E);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kGrey(0x5C, 0x62, 0x6D);

// An invalid colour gives transparent, so a look without a glow still yields usable gradient
// stops.
QColor withAlpha(QColor color, double alpha) {
    if (!color.isValid()) return Qt::transparent;
    color.setAlphaF(float(alpha));
    return color;
}
}  // namespace

// Same single-instance, C++-owned pattern as the other style singletons.
ConnectButtonStyle *ConnectButtonStyle::create(QQmlEngine *, QJSEngine *) {
    static ConnectButtonStyle *instance = [] {
        auto *style = new ConnectButtonStyle;
        QQmlEngine::setObjectOwnership(style, QQmlEngine::CppOwnership);
        return style;
    }();
    return instance;
}

ConnectButtonLook ConnectButtonStyle::look(StateProxy state, const AppLocalizations &texts) {
    switch (state) {
        case StateProxy::on:
            return {
                true,  kRed, QColor(0x73, 0x26, 0x26), false, texts.connectButtonOff(), texts.connectButtonDisable(),
                kWhite};
        case StateProxy::off:
            return {
                true,  kGreen, QColor(0x55, 0x73, 0x26), false, texts.connectButtonOn(), texts.connectButtonEnable(),
                kWhite};
        case StateProxy::pending:
            // Pending keeps the off state's glow and edge but shows the spinner with empty texts.
            return {true, kGreen, QColor(0x55, 0x73, 0x26), true, {}, {}, kWhite};
        case StateProxy::disabled:
            break;
    }
    // The disabled state, and any value outside the enumeration, has no glow (an invalid colour),
    // a flat disc and grey texts.
    return {false, QColor(), QColor(0x73, 0x59, 0x26), false, texts.connectButtonOn(), texts.connectButtonEnable(),
            kGrey};
}

ConnectButtonLook ConnectButtonStyle::lookFor(StateProxy state, const QString &language) {
    // Only the exact string "ru" selects Russian; "ru-RU" or an empty string gives English.
    return look(state, language == QLatin1String("ru") ? AppLocalizations::russian() : AppLocalizations::english());
}

QColor ConnectButtonLook::glowInner() const { return withAlpha(glow, 0.7); }

QColor ConnectButtonLook::glowOuter() const { return withAlpha(glow, 0); }
