/*
 * Screenshot tests that start the whole application and lay QML snippets of the current proxy card
 * or the proxy list rows over its window, then save a picture of each. Each shot follows the same
 * order: lay() builds a fresh FakeCurrentProxyCard from a value map and a QML layer holding the
 * body, then shoot() saves the window. SetUp fills the directory with three countries so that
 * country codes in the values can be shown as names. remoteProxy supplies one bought proxy's
 * values, which the card states reuse with only the state changed.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "fake_current_proxy_card.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/support/app_harness.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// Returns an ISO date in UTC that lies `hours` hours plus ten minutes after the current time. The
// extra 600 seconds keep the whole-hour count intact while the picture is being rendered. For
// example, endIn(5) lies 5 h 10 min ahead, so a few seconds later a badge that truncates still
// reads 5 hours.
QString endIn(qint64 hours) {
    return QDateTime::currentDateTimeUtc().addSecs(hours * 3600 + 600).toString(Qt::ISODate);
}

// The running application with the card or the rows laid over its window
// on the desktop background, 376 pixels wide as in the home column; the
// directory knows a few countries, the card reads a fake of the proxy
// store's values.
class ProxyCardScreenshots : public ::testing::Test {
protected:
    // The ASSERTs stop the test unless the application both starts and reaches the Running status
    // before any card is laid.
    void SetUp() override {
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
        auto countries = app.locator.get<DirectoryService>();
        // Only DE, NL and US are known. A country id outside this list, such as the XK row below,
        // has no name to show.
        countries->countriesList().setItems({{QStringLiteral("DE"), QStringLiteral("Germany")},
                                             {QStringLiteral("NL"), QStringLiteral("Netherlands")},
                                             {QStringLiteral("US"), QStringLiteral("United States")}});
    }

    // Lays `body` (QML items in a 376-wide column, which may read `layer.card`).
    void lay(const QString &body, const QVariantMap &values = {}, bool twoColumns = false) {
        // Each call replaces the card and the layer. Several shots in one test therefore show only
        // the latest body rather than stacking.
        m_card = std::make_unique<FakeCurrentProxyCard>();
        m_card->setValues(values);
        // The component uses the running application's engine, so `import Tavrinor` resolves the
        // card and row widgets.
        QQmlComponent component(&app.run()->engine());
        // %1 is the body and %2 the Flow's width: 768 for two columns, otherwise 376. The backdrop
        // Image has the id `backdrop`, which the row widgets receive as their `backdrop`. The Flow
        // carries objectName "shot".
        component.setData(
            QStringLiteral("import QtQuick\nimport Tavrinor\n"
                           "Rectangle { id: layer; property QtObject card; anchors.fill: parent;"
                           " color: \"#0f1218\";"
                           " Image { id: backdrop; anchors.fill: parent; fillMode: Image.PreserveAspectCrop;"
                           "  source: \"qrc:/qt/qml/Tavrinor/assets/images/background_desktop.png\" }"
                           " Flow { objectName: \"shot\"; x: 40; y: 40; width: %2; spacing: 16; %1 } }")
                .arg(body, twoColumns ? QStringLiteral("768") : QStringLiteral("376"))
                .toUtf8(),
            QUrl());
        // The card is given as an initial property, so the bindings on `layer.card` already see it
        // when the items are first created.
        m_layer.reset(
            component.createWithInitialProperties({{QStringLiteral("card"), QVariant::fromValue(m_card.get())}}));
        // If the QML fails to build, the message includes the component's error text.
        ASSERT_NE(m_layer, nullptr) << component.errorString().toStdString();
        // Parenting the layer to the window's content item makes `anchors.fill: parent` cover the
        // window and puts the layer into the saved picture.
        qobject_cast<QQuickItem *>(m_layer.get())->setParentItem(app.window.contentItem());
    }

    // `mustShow` is the objectName of an item that the saved picture is required to show.
    void shoot(const QString &name, const QString &mustShow) {
        apptest::savePicture(app.window, name, {.mustShow = mustShow});
    }

    // A bought proxy that ends 12 days 5 hours from now. The subtitle is "Connection speed" only
    // for the "on" state; every other state reads "Tap the button to connect". The latencies pair
    // with the protocols by position: http 42, socks 180, vless 0, shadowsocks -1, which means
    // none.
    static QVariantMap remoteProxy(const QString &state) {
        return {{"state", state},
                {"hasAvailableProxies", true},
                {"hasSelectedProxy", true},
                {"statusSubtitle", state == "on" ? "Connection speed" : "Tap the button to connect"},
                {"proxy", QVariantMap{{"id", 7},
                                      {"ip", "203.0.113.7"},
                                      {"countryId", "DE"},
                                      {"ipType", "shared"},
                                      {"ipVersion", "four"},
                                      {"dateEnd", endIn(12 * 24 + 5)}}},
                {"protocols", QStringList{"http", "socks", "vless", "shadowsocks"}},
                {"latencies", QVariantList{42, 180, 0, -1}},
                {"effectiveProtocol", "socks"}};
    }

    apptest::AppHarness app;
    std::unique_ptr<FakeCurrentProxyCard> m_card;
    std::unique_ptr<QObject> m_layer;
};

// A connected card with a speed of "12.34". The shot requires the time-left strip to appear.
TEST_F(ProxyCardScreenshots, ConnectedThroughABoughtProxy) {
    QVariantMap values = remoteProxy("on");
    values["connectionSpeed"] = "12.34";
    lay(QStringLiteral("CurrentProxyWidget { width: parent.width; card: layer.card }"), values);
    shoot(QStringLiteral("current_proxy_on_remote"), QStringLiteral("currentProxyTimeLeft"));
}

// Four states in sequence: pending while latency is being tested, a guest without proxies, a
// signed-in user without proxies, and a failed local proxy. Each lay replaces the previous card.
TEST_F(ProxyCardScreenshots, TheCardInItsOtherStates) {
    QVariantMap pending = remoteProxy("pending");
    pending["isTestingLatency"] = true;
    lay(QStringLiteral("CurrentProxyWidget { width: parent.width; card: layer.card }"), pending);
    shoot(QStringLiteral("current_proxy_pending"), QStringLiteral("protocolPicker"));

    // A guest using local proxies but with none available. All other values keep their defaults.
    lay(QStringLiteral("CurrentProxyWidget { width: parent.width; card: layer.card }"),
        {{"isGuest", true}, {"usesLocalProxy", true}, {"statusSubtitle", "Add a proxy to connect"}});
    shoot(QStringLiteral("current_proxy_guest_without_proxies"), QStringLiteral("currentProxyAction"));

    lay(QStringLiteral("CurrentProxyWidget { width: parent.width; card: layer.card }"),
        {{"state", "disabled"}, {"statusSubtitle", "Purchase a proxy to connect"}});
    shoot(QStringLiteral("current_proxy_signed_in_without_proxies"), QStringLiteral("currentProxyAddProxy"));

    // The off state on a local proxy with a connect error. The local proxy's country NL is in the
    // directory.
    lay(QStringLiteral("CurrentProxyWidget { width: parent.width; card: layer.card }"),
        {{"state", "off"},
         {"hasAvailableProxies", true},
         {"hasSelectedProxy", true},
         {"usesLocalProxy", true},
         {"connectErrorMessage", "Connection failed"},
         {"localProxy", QVariantMap{{"localId", 3},
                                    {"name", "Office proxy"},
                                    {"host", "proxy.example.net"},
                                    {"protocol", "socks"},
                                    {"countryCode", "NL"}}}});
    // The picture must show the current local proxy's part of the card.
    shoot(QStringLiteral("current_proxy_off_local_failed"), QStringLiteral("currentLocalProxy"));
}

// One row of `delegate` over a proxy list's model of one element (`element`:
// the list's roles), the way a list shows it.
QString listRow(const QString &delegate, const QString &element) {
    // Wraps `delegate` (%1) in a Repeater over a ProxyRowsModel that sits on a one-element
    // ListModel (%2). The row therefore receives its roles and computed values through the same
    // model chain a real list uses.
    return QStringLiteral("Repeater { model: ProxyRowsModel { sourceModel: ListModel { ListElement { %2 } } } %1 }")
        .arg(delegate, element);
}

// Bought rows (dedicated selected, IPv6 with 30 days, 5 hours), MTProto rows (10 hours, and XK,
// which is not in the directory) and two local rows laid directly without a model. The two-column
// width of 768 holds two 376-wide rows with the 16-pixel spacing: 376 × 2 + 16 = 768.
TEST_F(ProxyCardScreenshots, TheRows) {
    lay(listRow(QStringLiteral("ProxyListItemWidget { width: 376; backdrop: backdrop; selected: true;"
                               "  showSelection: true; tapAction: () => {}; menuAction: () => {} }"),
                QStringLiteral("proxyId: 1; ip: '203.0.113.10'; countryId: 'DE'; ipType: 'dedicated';"
                               " ipVersion: 'four'; dateEnd: '%1'")
                    .arg(endIn(3 * 24))) +
            listRow(QStringLiteral("ProxyListItemWidget { width: 376; backdrop: backdrop; showSelection: true;"
                                   "  tapAction: () => {}; menuAction: () => {} }"),
                    QStringLiteral("proxyId: 2; ip: '2001:db8::20'; countryId: 'US'; ipType: 'shared';"
                                   " ipVersion: 'six'; dateEnd: '%1'")
                        .arg(endIn(30 * 24))) +
            listRow(QStringLiteral("ProxyListItemWidget { width: 376; backdrop: backdrop; selected: true }"),
                    QStringLiteral("proxyId: 5; ip: '203.0.113.50'; countryId: 'NL'; ipType: 'shared';"
                                   " ipVersion: 'four'; dateEnd: '%1'")
                        .arg(endIn(5))) +
            listRow(QStringLiteral("MtProxyListItemWidget { width: 376; backdrop: backdrop }"),
                    QStringLiteral("proxyId: 3; ip: '198.51.100.3'; port: 443; countryId: 'NL'; endDate: '%1'")
                        .arg(endIn(10))) +
            listRow(QStringLiteral("MtProxyListItemWidget { width: 376; backdrop: backdrop }"),
                    QStringLiteral("proxyId: 4; ip: '198.51.100.4'; port: 8443; countryId: 'XK'; endDate: '%1'")
                        .arg(endIn(30 * 24))) +
            QStringLiteral(
                "LocalProxyListItemWidget { objectName: 'localRow'; width: 376; backdrop: backdrop;"
                "  downloadedBytes: 1536; tapAction: () => {}; menuAction: () => {};"
                "  proxy: ({ localId: 1, name: 'A very long name of an own proxy that does not fit on one line',"
                "            host: 'socks.internal.example.org', protocol: 'socks', countryCode: '' }) }"
                "LocalProxyListItemWidget { width: 376; backdrop: backdrop; selected: true;"
                "  downloadedBytes: 0; tapAction: () => {}; menuAction: () => {};"
                "  proxy: ({ localId: 2, name: 'Home', host: '192.0.2.8', protocol: 'http', countryCode: 'DE' }) }"),
        {}, true);
    // The long-named local row must appear in the picture.
    shoot(QStringLiteral("proxy_rows"), QStringLiteral("localRow"));
}

}  // namespace
