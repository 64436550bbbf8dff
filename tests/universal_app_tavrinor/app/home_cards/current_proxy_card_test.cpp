#include <gtest/gtest.h>

#include <QDateTime>
#include <QSignalSpy>

#include "fake_current_proxy_card.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

namespace {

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
    const QVariantMap row = card.currentProxyRow();
    EXPECT_EQ(row.value("ip").toString(), QStringLiteral("203.0.113.7"));
    EXPECT_EQ(row.value("ipType").toString(), QStringLiteral("shared"));
    EXPECT_FALSE(row.contains("password"));
    EXPECT_FALSE(row.contains("username"));

    const QVariantList cells = card.protocolCells();
    ASSERT_EQ(cells.size(), 3);
    const QStringList labels{"HTTP", "SOCKS5", "VLESS"};
    const QStringList latencies{"42ms", "timeout", "—"};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap cell = cells[i].toMap();
        EXPECT_EQ(cell.value("label").toString(), labels[i]);
        EXPECT_EQ(cell.value("latencyText").toString(), latencies[i]);
        EXPECT_EQ(cell.value("inUse").toBool(), i == 1);
    }

    card.setTexts(AppLocalizations::russian());
    EXPECT_EQ(card.statusTitle(), QStringLiteral("Подключено"));
    EXPECT_EQ(card.protocolCells()[1].toMap().value("latencyText").toString(), QStringLiteral("таймаут"));
    EXPECT_EQ(card.timeLeft(), QStringLiteral("12 дней 5 часов"));
}

TEST(CurrentProxyCardView, ActionsGoWhereTheCardSays) {
    struct Case {
        const char *name;
        QVariantMap values;
        QStringList runAction;
        bool secondAdd;
    };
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
        EXPECT_TRUE(card.currentLocalProxyRow().isEmpty());
        EXPECT_EQ(card.secondAddShown(), c.secondAdd);
        card.runAction();
        EXPECT_EQ(card.calls(), c.runAction);
        card.clearCalls();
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
    EXPECT_TRUE(card.calls().isEmpty());

    QVariantMap disabled = remoteConnected();
    disabled["state"] = "disabled";
    card.setValues(disabled);
    EXPECT_FALSE(card.pickerShown());
}

TEST(CurrentProxyCardView, ChangedOncePerDifferentValue) {
    FakeCurrentProxyCard card;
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
    CurrentProxyCard card;
    EXPECT_TRUE(card.nothingChosen());
    EXPECT_FALSE(card.pickerShown());
    card.runAction();
    card.selectProtocol(0);
    card.testLatency();
}

}  // namespace
