/*
 * Tests the current-proxy card's view model through FakeCurrentProxyCard, which turns a plain
 * value map into the store snapshot the card reads. The tests cover a connected bought proxy in
 * both languages, the action each empty or half-chosen situation runs, and how protocol taps and
 * the latency test are forwarded or dropped by state. They also cover the exit address, a changed
 * signal that fires once per different snapshot, and a card with no store at all. The fake records
 * each call the card makes as a string; the tests compare these records and clear them between
 * phases.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSignalSpy>

#include "fake_current_proxy_card.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

// Latencies 42, 0 and -1 exercise a measured value, a timeout and no measurement; socks is the
// protocol in use. dateEnd lies 12 days, 5 hours and 10 minutes ahead, which timeLeft shows as 12
// days 5 hours.
QVariantMap remoteConnected() {
    return {{"state", "on"},
            {"hasAvailableProxies", true},
            {"hasSelectedProxy", true},
            {"statusSubtitle", "Connection speed"},
            {"connectionSpeed", "12.34"},
            {"proxy",
             QVariantMap{{"id", 7},
                         {"ip", "203.0.113.7"},
                         {"countryId", "DE"},
                         {"ipType", "shared"},
                         {"ipVersion", "four"},
                         {"dateEnd",
                          QDateTime::currentDateTimeUtc().addSecs(12 * 86400 + 5 * 3600 + 600).toString(Qt::ISODate)}}},
            {"protocols", QStringList{"http", "socks", "vless"}},
            {"latencies", QVariantList{42, 0, -1}},
            {"effectiveProtocol", "socks"}};
}

TEST(CurrentProxyCardView, ConnectedThroughABoughtProxy) {
    FakeCurrentProxyCard card;
    card.setValues(remoteConnected());
    EXPECT_EQ(card.statusTitle(), QStringLiteral("Connected"));
    EXPECT_EQ(card.statusText(), QStringLiteral("Connection speed"));
    EXPECT_EQ(card.speedText(), QStringLiteral("12.34 Mbit/s"));
    EXPECT_TRUE(card.showsRemoteSummary());
    EXPECT_FALSE(card.showsActions());
    EXPECT_EQ(card.timeLeft(), QStringLiteral("12 days 5 hours"));
    EXPECT_TRUE(card.pickerShown());
    EXPECT_TRUE(card.showsLatency());

    // The summary gets the list's row roles, nothing more.
    const CurrentProxyRow row = card.currentProxyRow();
    EXPECT_EQ(row.ip, QStringLiteral("203.0.113.7"));
    EXPECT_EQ(row.ipType, QStringLiteral("shared"));
    // indexOfProperty returns -1 for a property the type does not declare, so these checks show
    // the row has no credential properties.
    EXPECT_EQ(CurrentProxyRow::staticMetaObject.indexOfProperty("password"), -1);
    EXPECT_EQ(CurrentProxyRow::staticMetaObject.indexOfProperty("username"), -1);

    const QList<ProtocolCell> cells = card.protocolCells();
    ASSERT_EQ(cells.size(), 3);
    const QStringList labels{"HTTP", "SOCKS5", "VLESS"};
    const QStringList latencies{"42ms", "timeout", "—"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cells[i].label, labels[i]);
        EXPECT_EQ(cells[i].latencyText, latencies[i]);
        // Only the second cell, SOCKS5, matches the effective protocol socks.
        EXPECT_EQ(cells[i].inUse, i == 1);
    }
    // QML gets the same cells as values.
    const QVariantList values = card.protocolCellValues();
    ASSERT_EQ(values.size(), 3);
    // Comparing the element as a ProtocolCell checks that the variant holds that type and not a
    // map.
    EXPECT_EQ(values[1].value<ProtocolCell>(), cells[1]);

    // Changing only the texts must re-derive the strings from the same snapshot.
    card.setTexts(AppLocalizations::russian());
    EXPECT_EQ(card.statusTitle(), QStringLiteral("Подключено"));
    EXPECT_EQ(card.protocolCells()[1].latencyText, QStringLiteral("таймаут"));
    EXPECT_EQ(card.timeLeft(), QStringLiteral("12 дней 5 часов"));
}

TEST(CurrentProxyCardView, ActionsGoWhereTheCardSays) {
    struct Case {
        const char *name;
        QVariantMap values;
        QStringList runAction;
        bool secondAdd;
    };
    // Each case lists only the keys that matter. Every other key reads as false or empty, and a
    // missing state reads as disabled.
    const QList<Case> cases{
        {"guest without proxies", {{"isGuest", true}, {"usesLocalProxy", true}}, {"panel /local_proxy_form"}, false},
        {"signed in without proxies", {}, {"switchTab 1 /subsriptions"}, true},
        {"none chosen", {{"hasAvailableProxies", true}}, {"panel /my_proxy"}, false},
        {"own proxy chosen without its record",
         {{"state", "off"}, {"hasAvailableProxies", true}, {"hasSelectedProxy", true}, {"usesLocalProxy", true}},
         {"panel /my_proxy"},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeCurrentProxyCard card;
        card.setValues(c.values);
        EXPECT_TRUE(card.cardShown());
        EXPECT_TRUE(card.showsActions());
        EXPECT_FALSE(card.showsLocalSummary());
        EXPECT_EQ(card.currentLocalProxyRow(), CurrentLocalProxyRow{});
        EXPECT_EQ(card.secondAddShown(), c.secondAdd);
        card.runAction();
        EXPECT_EQ(card.calls(), c.runAction);
        // Clearing between the two calls keeps runAction's record apart from addProxy's.
        card.clearCalls();
        // In all four cases addProxy opens the local proxy form, whatever runAction did.
        card.addProxy();
        EXPECT_EQ(card.calls(), QStringList{"panel /local_proxy_form"});
    }
}

TEST(CurrentProxyCardView, ProtocolTapsAndTheLatencyTest) {
    FakeCurrentProxyCard card;
    card.setValues(remoteConnected());
    card.selectProtocol(int(TypeProxyEnum::vless));
    card.selectProtocol(99);  // not a protocol
    card.testLatency();
    // Tap 99 left no record, so a value that is not a protocol is dropped rather than forwarded.
    EXPECT_EQ(card.calls(), (QStringList{"selectProtocol vless", "testLatency"}));

    // Pending: dimmed and deaf. Testing: the button does nothing more.
    card.clearCalls();
    QVariantMap pending = remoteConnected();
    pending["state"] = "pending";
    pending["isTestingLatency"] = true;
    card.setValues(pending);
    EXPECT_TRUE(card.pickerShown());
    EXPECT_FALSE(card.pickerInteractive());
    EXPECT_DOUBLE_EQ(card.pickerOpacity(), 0.55);
    card.selectProtocol(int(TypeProxyEnum::http));
    card.testLatency();
    // With the card both pending and testing, neither the tap nor the latency test is forwarded.
    EXPECT_TRUE(card.calls().isEmpty());

    QVariantMap disabled = remoteConnected();
    disabled["state"] = "disabled";
    card.setValues(disabled);
    // Disabled hides the picker even though the proxy still lists protocols.
    EXPECT_FALSE(card.pickerShown());
}

TEST(CurrentProxyCardView, TheExitAddressAndTheConnectButtonsTap) {
    FakeCurrentProxyCard card;
    QVariantMap values = remoteConnected();
    values["displayedIp"] = "203.0.113.7";
    values["displayedCountryCode"] = "DE";
    card.setValues(values);
    EXPECT_EQ(card.displayedIp(), QStringLiteral("203.0.113.7"));
    EXPECT_EQ(card.displayedCountryCode(), QStringLiteral("DE"));
    card.tapMainButton();
    EXPECT_EQ(card.calls(), QStringList{"tapMainButton"});
}

TEST(CurrentProxyCardView, ChangedOncePerDifferentValue) {
    FakeCurrentProxyCard card;
    // The spy counts emissions. Setting an equal map again must not emit, while a single changed
    // latency must.
    QSignalSpy changed(&card, &CurrentProxyCard::changed);
    card.setValues(remoteConnected());
    EXPECT_EQ(changed.size(), 1);
    card.setValues(remoteConnected());
    EXPECT_EQ(changed.size(), 1);
    QVariantMap other = remoteConnected();
    other["latencies"] = QVariantList{43, 0, -1};
    card.setValues(other);
    EXPECT_EQ(changed.size(), 2);
}

TEST(CurrentProxyCardView, WithoutAStoreNothingIsChosenAndActionsDoNothing) {
    // A bare CurrentProxyCard has no store. The calls that follow must simply return, so the test
    // passes as long as none of them crashes.
    CurrentProxyCard card;
    EXPECT_TRUE(card.nothingChosen());
    EXPECT_FALSE(card.pickerShown());
    card.runAction();
    card.selectProtocol(0);
    card.testLatency();
    card.tapMainButton();
}

}  // namespace
