#include "universal_app_tavrinor/app/home/connect_button_style.h"

#include <QQmlEngine>

#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {
const QColor kGreen(0x93, 0xDE, 0x1E);
const QColor kRed(0xDE, 0x1E, 0x1E);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kGrey(0x5C, 0x62, 0x6D);

QColor withAlpha(QColor color, double alpha) {
    if (!color.isValid()) return Qt::transparent;
    color.setAlphaF(float(alpha));
    return color;
}
}  // namespace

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
            return {true, kGreen, QColor(0x55, 0x73, 0x26), true, {}, {}, kWhite};
        case StateProxy::disabled:
            break;
    }
    return {false, QColor(), QColor(0x73, 0x59, 0x26), false, texts.connectButtonOn(), texts.connectButtonEnable(),
            kGrey};
}

StateProxy ConnectButtonStyle::stateFrom(const QVariant &state) {
    if (state.metaType() == QMetaType::fromType<StateProxy>()) return state.value<StateProxy>();
    if (state.metaType() == QMetaType::fromType<QString>()) {
        for (StateProxy s : {StateProxy::on, StateProxy::off, StateProxy::disabled, StateProxy::pending})
            if (state.toString() == enumName(s)) return s;
        return StateProxy::disabled;
    }
    bool ok = false;
    const int value = state.toInt(&ok);
    if (!ok || value < int(StateProxy::on) || value > int(StateProxy::pending)) return StateProxy::disabled;
    return StateProxy(value);
}

QVariantMap ConnectButtonStyle::lookFor(const QVariant &state, const QString &language) {
    const AppLocalizations &texts =
        language == QLatin1String("ru") ? AppLocalizations::russian() : AppLocalizations::english();
    const ConnectButtonLook l = look(stateFrom(state), texts);
    return {
        {QStringLiteral("raised"), l.raised},
        {QStringLiteral("hasGlow"), l.glow.isValid()},
        {QStringLiteral("glow"), l.glow.isValid() ? l.glow : QColor(Qt::transparent)},
        // The glow's radial gradient: from 70 % of the colour to nothing.
        {QStringLiteral("glowInner"), withAlpha(l.glow, 0.7)},
        {QStringLiteral("glowOuter"), withAlpha(l.glow, 0)},
        {QStringLiteral("edge"), l.edge},
        {QStringLiteral("spinner"), l.spinner},
        {QStringLiteral("title"), l.title},
        {QStringLiteral("subtitle"), l.subtitle},
        {QStringLiteral("textColor"), l.textColor},
    };
}
