/*
 * Table-driven checks of ConnectButtonStyle: for each proxy state and both languages, the look
 * built from a localization object must have the expected raised flag, glow, edge, spinner, texts
 * and text colour, and the look built from a language code must equal it. Further tests check how
 * the glow fades, that out-of-range state values fall back to the disabled look, and the spinner's
 * period.
 */
#include <gtest/gtest.h>

#include "universal_app_tavrinor/app/home/connect_button_style.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

// One row per state. Colours are hex strings parsed by QColor; the glow is judged by whether its
// string is empty, which must match both glow.isValid() and hasGlow().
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
            // The trace is set before the checks so each failure names the state and language.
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

            // The same through QML's door, by the language's code.
            const QString language = russian ? QStringLiteral("ru") : QStringLiteral("en");
            // lookFor chooses the localization from a code; equality with look shows that "en" and
            // "ru" select the same texts as the objects above.
            const ConnectButtonLook forQml = ConnectButtonStyle::lookFor(c.state, language);
            EXPECT_EQ(forQml, look);
            EXPECT_EQ(forQml.hasGlow(), *c.glow != 0);
        }
    }
}

TEST(ConnectButtonStyle, TheGlowFadesFromSeventyPercentToNothing) {
    const ConnectButtonLook on = ConnectButtonStyle::lookFor(StateProxy::on, QStringLiteral("en"));
    // alphaF is compared with a tolerance of 0.01 because the stored alpha need not come back as
    // exactly 0.7.
    EXPECT_NEAR(on.glowInner().alphaF(), 0.7, 0.01);
    EXPECT_EQ(on.glowOuter().alpha(), 0);
    const ConnectButtonLook disabled = ConnectButtonStyle::lookFor(StateProxy::disabled, QStringLiteral("en"));
    // A state without glow yields a fully transparent inner colour, not a faint one.
    EXPECT_EQ(disabled.glowInner().alpha(), 0);
}

TEST(ConnectButtonStyle, AnUnknownStateLooksDisabled) {
    const AppLocalizations &texts = AppLocalizations::english();
    const ConnectButtonLook disabled = ConnectButtonStyle::look(StateProxy::disabled, texts);
    // StateProxy(value) casts integers outside the enum, 7 and -1, and both must give the disabled
    // look; streaming value labels the failing case.
    for (const int value : {7, -1}) EXPECT_EQ(ConnectButtonStyle::look(StateProxy(value), texts), disabled) << value;
    EXPECT_EQ(ConnectButtonStyle::spinnerPeriodMs(), 3000);
}

}  // namespace
