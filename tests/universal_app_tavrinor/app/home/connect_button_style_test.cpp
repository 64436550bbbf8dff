#include <gtest/gtest.h>

#include "universal_app_tavrinor/app/home/connect_button_style.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

struct Case {
    StateProxy state;
    bool raised;
    const char *glow;  // "" for none
    const char *edge;
    bool spinner;
    const char *title;
    const char *subtitleEn;
    const char *subtitleRu;
    const char *textColor;
};

// Green while a tap connects, red while it disconnects, nothing to connect
// through: flat, grey, no glow. The title is the same in both languages.
const Case kCases[] = {
    {StateProxy::on, true, "#de1e1e", "#732626", false, "OFF", "DISABLE", "ОТКЛЮЧИТЬ", "#ffffff"},
    {StateProxy::off, true, "#93de1e", "#557326", false, "ON", "ENABLE", "ВКЛЮЧИТЬ", "#ffffff"},
    {StateProxy::disabled, false, "", "#735926", false, "ON", "ENABLE", "ВКЛЮЧИТЬ", "#5c626d"},
    {StateProxy::pending, true, "#93de1e", "#557326", true, "", "", "", "#ffffff"},
};

TEST(ConnectButtonStyle, EachStateInBothLanguages) {
    for (const Case &c : kCases) {
        const QString name = enumName(c.state);
        for (const bool russian : {false, true}) {
            const AppLocalizations &texts = russian ? AppLocalizations::russian() : AppLocalizations::english();
            const ConnectButtonLook look = ConnectButtonStyle::look(c.state, texts);
            SCOPED_TRACE(name.toStdString() + (russian ? " ru" : " en"));
            EXPECT_EQ(look.raised, c.raised);
            EXPECT_EQ(look.glow.isValid(), *c.glow != 0);
            if (*c.glow) {
                EXPECT_EQ(look.glow, QColor(QLatin1String(c.glow)));
            }
            EXPECT_EQ(look.edge, QColor(QLatin1String(c.edge)));
            EXPECT_EQ(look.spinner, c.spinner);
            EXPECT_EQ(look.title, QString::fromUtf8(c.title));
            EXPECT_EQ(look.subtitle, QString::fromUtf8(russian ? c.subtitleRu : c.subtitleEn));
            EXPECT_EQ(look.textColor, QColor(QLatin1String(c.textColor)));

            // The same through QML's door, by number and by name.
            const QString language = russian ? QStringLiteral("ru") : QStringLiteral("en");
            for (const QVariant &state : {QVariant(int(c.state)), QVariant(name), QVariant::fromValue(c.state)}) {
                const QVariantMap map = ConnectButtonStyle::lookFor(state, language);
                EXPECT_EQ(map.value(QStringLiteral("title")).toString(), look.title);
                EXPECT_EQ(map.value(QStringLiteral("subtitle")).toString(), look.subtitle);
                EXPECT_EQ(map.value(QStringLiteral("spinner")).toBool(), c.spinner);
                EXPECT_EQ(map.value(QStringLiteral("hasGlow")).toBool(), *c.glow != 0);
            }
        }
    }
}

TEST(ConnectButtonStyle, TheGlowFadesFromSeventyPercentToNothing) {
    const QVariantMap on = ConnectButtonStyle::lookFor(int(StateProxy::on), QStringLiteral("en"));
    EXPECT_NEAR(on.value(QStringLiteral("glowInner")).value<QColor>().alphaF(), 0.7, 0.01);
    EXPECT_EQ(on.value(QStringLiteral("glowOuter")).value<QColor>().alpha(), 0);
    const QVariantMap disabled = ConnectButtonStyle::lookFor(int(StateProxy::disabled), QStringLiteral("en"));
    EXPECT_EQ(disabled.value(QStringLiteral("glowInner")).value<QColor>().alpha(), 0);
}

TEST(ConnectButtonStyle, AnUnknownStateLooksDisabled) {
    for (const QVariant &state : {QVariant(), QVariant(7), QVariant(-1), QVariant(QStringLiteral("connected"))})
        EXPECT_EQ(ConnectButtonStyle::stateFrom(state), StateProxy::disabled);
    EXPECT_EQ(ConnectButtonStyle::stateFrom(QVariant(3.0)), StateProxy::pending);
    EXPECT_EQ(ConnectButtonStyle::spinnerPeriodMs(), 3000);
}

}  // namespace
