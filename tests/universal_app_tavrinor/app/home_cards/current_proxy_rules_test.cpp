/*
 * Checks the pure functions in CurrentProxyRules that decide the current-proxy card's layout and
 * look. The table test feeds cardLayout the CardFacts of each store situation and checks the
 * flags, the body shown, the action's label in English and Russian, and whether the protocol
 * picker shows. Further tests cover the status title, when the status line shows an error, the
 * speed text, the status dot colours, the picker's visibility, interactivity and latency display
 * per state, and the latency label and colour bands.
 */
#include <gtest/gtest.h>

#include <QList>

#include "universal_app_tavrinor/app/home/current_proxy_rules.h"
#include "universal_app_tavrinor/app/theme/app_theme.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

using namespace CurrentProxyRules;

// Bound once at namespace scope to the two localization objects the functions take.
const AppLocalizations &en = AppLocalizations::english();
const AppLocalizations &ru = AppLocalizations::russian();

// One row per situation. The action is compared through its label in both languages, not as an
// enum value.
struct CardCase {
    const char *name;
    CardFacts facts;
    bool nothingChosen;
    bool cardShown;
    bool secondAddShown;
    CardBody body;
    const char *actionEn;
    const char *actionRu;
    bool pickerShown;
};

TEST(CurrentProxyCard, FlagsBodyAndActionFollowTheStore) {
    const auto on = StateProxy::on, off = StateProxy::off, disabled = StateProxy::disabled;
    // facts: state, guest, local, available, selected, remote record, local record, protocols
    const QList<CardCase> cases{
        {"guest without proxies",
         {disabled, true, true, false, false, false, false, 0},
         true,
         true,
         false,
         CardBody::actions,
         "Add proxy",
         "Добавить прокси",
         false},
        {"signed in without proxies",
         {disabled, false, false, false, false, false, false, 0},
         true,
         true,
         true,
         CardBody::actions,
         "Buy proxy",
         "Купить прокси",
         false},
        {"proxies but none chosen",
         {disabled, false, false, true, false, false, false, 0},
         true,
         true,
         false,
         CardBody::actions,
         "Select",
         "Выбрать",
         false},
        {"guest with own proxies, none chosen",
         {disabled, true, true, true, false, false, false, 0},
         true,
         true,
         false,
         CardBody::actions,
         "Select",
         "Выбрать",
         false},
        {"bought proxy chosen",
         {off, false, false, true, true, true, false, 3},
         false,
         true,
         false,
         CardBody::remoteSummary,
         "Select",
         "Выбрать",
         true},
        {"bought proxy connected",
         {on, false, false, true, true, true, false, 2},
         false,
         true,
         false,
         CardBody::remoteSummary,
         "Select",
         "Выбрать",
         true},
        {"own proxy chosen",
         {on, false, true, true, true, true, true, 0},
         false,
         true,
         false,
         CardBody::localSummary,
         "Select",
         "Выбрать",
         false},
        // An own proxy chosen whose record is gone: the next step, not a summary.
        {"own proxy chosen without record",
         {off, false, true, true, true, false, false, 0},
         true,
         true,
         false,
         CardBody::actions,
         "Select",
         "Выбрать",
         false},
        {"guest's own proxy chosen without record, none left",
         {off, true, true, false, true, false, false, 0},
         true,
         true,
         false,
         CardBody::actions,
         "Add proxy",
         "Добавить прокси",
         false},
        {"signed in, own proxy chosen without record, none left",
         {off, false, true, false, true, true, false, 0},
         true,
         true,
         true,
         CardBody::actions,
         "Buy proxy",
         "Купить прокси",
         false},
        // The protocol bar follows the chosen proxy's protocols whatever the source.
        {"own proxy chosen, store offers protocols",
         {on, false, true, true, true, true, true, 2},
         false,
         true,
         false,
         CardBody::localSummary,
         "Select",
         "Выбрать",
         true},
        {"chosen but disabled",
         {disabled, false, false, true, true, true, false, 2},
         true,
         true,
         false,
         CardBody::actions,
         "Select",
         "Выбрать",
         false},
    };
    // In every row cardShown is true. A summary needs a chosen proxy, the record of its source and
    // a state other than disabled; otherwise the body is actions with nothingChosen set.
    // secondAddShown is true exactly where a signed-in user has no available proxies, and those
    // rows offer Buy proxy.
    for (const CardCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CardLayout layout = cardLayout(c.facts);
        EXPECT_EQ(layout.nothingChosen, c.nothingChosen);
        EXPECT_EQ(layout.cardShown, c.cardShown);
        EXPECT_EQ(layout.secondAddShown, c.secondAddShown);
        EXPECT_EQ(layout.body, c.body);
        EXPECT_EQ(actionLabel(layout.action, en), QString::fromUtf8(c.actionEn));
        EXPECT_EQ(actionLabel(layout.action, ru), QString::fromUtf8(c.actionRu));
        EXPECT_EQ(layout.pickerShown, c.pickerShown);
    }
}

TEST(CurrentProxyCard, SignedInWithoutProxiesOffersBuyingThenAdding) {
    // These are the facts of the table's second row; the check adds the enum value behind its Buy
    // proxy label.
    const CardLayout layout = cardLayout({StateProxy::disabled, false, false, false, false, false, false, 0});
    EXPECT_EQ(layout.action, CardAction::buyProxy);
    EXPECT_TRUE(layout.secondAddShown);
    EXPECT_EQ(actionLabel(CardAction::addProxy, en), QStringLiteral("Add proxy"));
}

TEST(CurrentProxyCard, StatusBlockByState) {
    EXPECT_EQ(statusTitle(StateProxy::on, en), QStringLiteral("Connected"));
    EXPECT_EQ(statusTitle(StateProxy::on, ru), QStringLiteral("Подключено"));
    for (StateProxy state : {StateProxy::off, StateProxy::disabled, StateProxy::pending}) {
        EXPECT_EQ(statusTitle(state, en), QStringLiteral("No connection"));
        EXPECT_EQ(statusTitle(state, ru), QStringLiteral("Нет подключения"));
    }

    const QString failed = QStringLiteral("Connection failed");
    const QString subtitle = QStringLiteral("Tap the button to connect");
    // statusLine takes the failure text and the subtitle; off with a non-empty failure yields the
    // failure, flagged as an error and in its own colour.
    const StatusLine error = statusLine(StateProxy::off, failed, subtitle);
    EXPECT_EQ(error.text, failed);
    EXPECT_TRUE(error.isError);
    EXPECT_EQ(error.color, QColor(0xE2, 0x3A, 0x3A));
    // The failure shows only while off; otherwise, and without one, the subtitle.
    for (StateProxy state : {StateProxy::on, StateProxy::pending, StateProxy::disabled}) {
        const StatusLine line = statusLine(state, failed, subtitle);
        EXPECT_EQ(line.text, subtitle);
        EXPECT_FALSE(line.isError);
        EXPECT_EQ(line.color, QColor(0xCB, 0xCB, 0xCB));
    }
    EXPECT_FALSE(statusLine(StateProxy::off, QString(), subtitle).isError);

    EXPECT_EQ(speedText(QStringLiteral("12.50"), en), QStringLiteral("12.50 Mbit/s"));
    // With no speed the text is empty, not a bare unit.
    EXPECT_EQ(speedText(std::nullopt, en), QString());

    EXPECT_EQ(statusDotColors(StateProxy::on).inner, QColor(0x9B, 0xFF, 0x00));
    EXPECT_EQ(statusDotColors(StateProxy::disabled).outer, QColor(0xDE, 0xB4, 0x1E));
    EXPECT_EQ(statusDotColors(StateProxy::off).inner, QColor(0xFB, 0x3B, 0x3B));
    EXPECT_EQ(statusDotColors(StateProxy::pending).outer, QColor(0xFF, 0x3F, 0x3F));
}

TEST(ProtocolPicker, HiddenWhileDisabledDimmedWhilePending) {
    // The picker needs at least one protocol and a state other than disabled. Pending still shows
    // it but makes it non-interactive.
    EXPECT_FALSE(pickerVisible(StateProxy::disabled, 3));
    EXPECT_FALSE(pickerVisible(StateProxy::on, 0));
    for (StateProxy state : {StateProxy::on, StateProxy::off, StateProxy::pending})
        EXPECT_TRUE(pickerVisible(state, 1));
    EXPECT_FALSE(pickerInteractive(StateProxy::pending));
    for (StateProxy state : {StateProxy::on, StateProxy::off, StateProxy::disabled})
        EXPECT_TRUE(pickerInteractive(state));
    // Latency figures show only while on.
    EXPECT_TRUE(pickerShowsLatency(StateProxy::on));
    for (StateProxy state : {StateProxy::off, StateProxy::pending, StateProxy::disabled})
        EXPECT_FALSE(pickerShowsLatency(state));
    EXPECT_EQ(protocolColor(true), QColor(Qt::white));
    EXPECT_EQ(protocolColor(false), QColor(0xCB, 0xCB, 0xCB));
}

TEST(ProtocolPicker, LatencyLabelAndColour) {
    const QColor grey(0xCB, 0xCB, 0xCB), green(0x61, 0xC6, 0x7B), amber(0xF6, 0xBA, 0x40), red(0xEC, 0x36, 0x41);
    struct Case {
        std::optional<qint64> ms;
        bool testing;
        const char *en;
        const char *ru;
        QColor color;
    };
    // The cases sit on the band edges. No value gives an ellipsis while testing and a dash
    // otherwise, and 0 is a timeout either way. 1–99 ms is green, 100–299 amber and 300 up red,
    // and the non-numeric labels are grey. Only the timeout word differs between the languages.
    const QList<Case> cases{
        {std::nullopt, true, "…", "…", grey},   {std::nullopt, false, "—", "—", grey},
        {0, false, "timeout", "таймаут", grey}, {0, true, "timeout", "таймаут", grey},
        {1, false, "1ms", "1ms", green},        {99, true, "99ms", "99ms", green},
        {100, false, "100ms", "100ms", amber},  {299, false, "299ms", "299ms", amber},
        {300, false, "300ms", "300ms", red},    {4000, false, "4000ms", "4000ms", red},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.en);
        const LatencyLook english = latencyLook(c.ms, c.testing, en);
        EXPECT_EQ(english.text, QString::fromUtf8(c.en));
        EXPECT_EQ(english.color, c.color);
        EXPECT_EQ(latencyLook(c.ms, c.testing, ru).text, QString::fromUtf8(c.ru));
    }
}

}  // namespace
