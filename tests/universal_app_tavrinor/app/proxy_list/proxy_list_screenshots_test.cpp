// What the proxy panel's list looks like: the pending row with "Select", a
// guest's list, a row's menu, the period menu, the bulk page with two ticks.
// Pictures in build/screenshots/proxy_list_screenshots/.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/home/my_proxy_screen_state.h"
#include "universal_app_tavrinor/app/home/pending_proxy_choice.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/main/main_store.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/support/app_harness.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// Returns an ISO UTC end time `days` days and one hour from now.
QString endIn(qint64 days) {
    return QDateTime::currentDateTimeUtc().addSecs(days * 86400 + 3600).toString(Qt::ISODate);
}

// A bought shared proxy with fixed HTTP and SOCKS5 ports that ends in `days` days.
ProxyModel bought(qint64 id, const char *ip, const char *country, qint64 days) {
    ProxyModel proxy;
    proxy.id = id;
    proxy.ip = QString::fromLatin1(ip);
    proxy.countryId = QString::fromLatin1(country);
    proxy.ipType = IpType::shared;
    proxy.portHttp = 3128;
    proxy.portSocks5 = 1090;
    proxy.dateEnd = endIn(days);
    return proxy;
}

// The running application with the secondary panel (its proxy tab) laid over
// its window, over a proxy store of the run's services with three bought
// proxies loaded.
class ProxyListScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.start());
        ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
        // The directory needs the three country codes the bought proxies use.
        app.locator.get<DirectoryService>()->countriesList().setItems(
            {{QStringLiteral("DE"), QStringLiteral("Germany")},
             {QStringLiteral("NL"), QStringLiteral("Netherlands")},
             {QStringLiteral("US"), QStringLiteral("United States")}});
        app.locator.get<ProxyService>()->remoteProxyModel()->setItems({bought(101, "203.0.113.11", "DE", 30),
                                                                       bought(102, "203.0.113.12", "NL", 3),
                                                                       bought(103, "203.0.113.13", "US", 90)});
        // The stores are built over the services of the running application, in English.
        store = std::make_unique<ProxyStore>(ProxyStore::Services::from(app.locator), AppLocalizations::english());
        mainStore = std::make_unique<MainStore>(MainStore::Services::from(app.locator));
        app.locator.get<MainService>()->updateRootName(0);
    }
    void TearDown() override {
        // The layer goes first because its QML holds the two stores as properties.
        m_layer.reset();
        mainStore.reset();
        store.reset();
    }

    // Builds, over the app window, a dark layer with the desktop background and a SecondaryPanel.
    // The panel's routeScope resolves "ProxyStore" and "MainStore" to the test's stores and any
    // other name to null.
    void lay() {
        QQmlComponent component(&app.run()->engine());
        component.setData(
            "import QtQuick\nimport Tavrinor\n"
            "Rectangle { id: layer; property QtObject store; property QtObject mainStore; anchors.fill: parent;"
            " color: \"#0f1218\";"
            " Image { anchors.fill: parent; fillMode: Image.PreserveAspectCrop;"
            "  source: \"qrc:/qt/qml/Tavrinor/assets/images/background_desktop.png\" }"
            " QtObject { id: scope; function get(name) {"
            "  return name === \"ProxyStore\" ? layer.store : name === \"MainStore\" ? layer.mainStore : null } }"
            " SecondaryPanel { objectName: \"shotPanel\"; x: 20; y: 20; height: parent.height - 40;"
            "  routeScope: scope } }",
            QUrl());
        // Passes the stores as initial properties, so they are set before the panel first asks its
        // scope for them.
        m_layer.reset(component.createWithInitialProperties(
            {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store.get())},
             {QStringLiteral("mainStore"), QVariant::fromValue<QObject *>(mainStore.get())}}));
        ASSERT_NE(m_layer, nullptr) << component.errorString().toStdString();
        // Parents the layer into the window's content item so it fills the window and is drawn.
        qobject_cast<QQuickItem *>(m_layer.get())->setParentItem(app.window.contentItem());
    }

    template <typename T>
    T *find() {
        T *found = nullptr;
        // The result of waitUntil is ignored, so this returns null when no such child appears in
        // time, and callers assert on that.
        test::waitUntil([&] { return (found = m_layer->findChild<T *>()) != nullptr; });
        return found;
    }

    // Once `mustShow` is drawn, 400 ms later (effects drawn after the first frame).
    void shoot(const QString &name, const QString &mustShow) {
        apptest::savePicture(app.window, name, {.mustShow = mustShow, .settleMs = 400});
    }

    apptest::AppHarness app;
    std::unique_ptr<ProxyStore> store;
    std::unique_ptr<MainStore> mainStore;
    std::unique_ptr<QObject> m_layer;
};

TEST_F(ProxyListScreenshots, ThePendingRowMenusAndTheBulkPage) {
    lay();
    PendingProxyChoice *choice = find<PendingProxyChoice>();
    ASSERT_NE(choice, nullptr);
    // Marks remote proxy 102 as pending, which is not the current proxy, so the row shows its mark
    // and the "Select" button.
    choice->tapRemote(102);
    shoot(QStringLiteral("pending_row_and_select"), QStringLiteral("selectProxyButton"));

    MyProxyScreenState *state = find<MyProxyScreenState>();
    ASSERT_NE(state, nullptr);
    state->openRowMenu(102);
    shoot(QStringLiteral("row_menu"), QStringLiteral("actionProxyMenuWidget"));
    // Choosing extend in the row menu opens the period menu.
    state->chooseAction(int(ActionWithProxy::extend));
    shoot(QStringLiteral("period_menu"), QStringLiteral("periodMenuWidget"));
    state->closeMenu();

    state->openAllMenu();
    state->chooseAction(int(ActionWithProxy::extend));
    // The bulk page for extending by 30, with proxies 101 and 103 ticked through the store.
    state->selectPeriod(30);
    store->changeSelectedProxyById(101);
    store->changeSelectedProxyById(103);
    shoot(QStringLiteral("bulk_page_two_ticks"), QStringLiteral("bulkActionSheet"));
    state->closeBulk();
}

// More proxies than the panel shows, scrolled to the end: the last row
// stands above the action sheet.
TEST_F(ProxyListScreenshots, TheBulkPageScrolledToItsEnd) {
    const char *countries[] = {"DE", "NL", "US"};
    QList<ProxyModel> many;
    // Nine proxies, ids 201 to 209, with addresses .21 to .29, countries DE, NL, US in turn, and
    // ending in 5, 15, and so on up to 85 days.
    for (int i = 0; i < 9; ++i)
        many.append(
            bought(201 + i, qPrintable(QStringLiteral("203.0.113.%1").arg(21 + i)), countries[i % 3], 5 + 10 * i));
    app.locator.get<ProxyService>()->remoteProxyModel()->setItems(many);
    lay();
    MyProxyScreenState *state = find<MyProxyScreenState>();
    ASSERT_NE(state, nullptr);
    // Opens the bulk page for changing the type and ticks only the last proxy, 209.
    state->startBulk(int(ActionWithProxy::changeType), 0);
    store->changeSelectedProxyById(209);
    QQuickItem *list = nullptr;
    // Waits until the bulk page's paginated list exists and holds all nine rows.
    ASSERT_TRUE(test::waitUntil([&] {
        auto *bulk = m_layer->findChild<QQuickItem *>(QStringLiteral("bulkProxyList"));
        list = bulk ? bulk->findChild<QQuickItem *>(QStringLiteral("paginatedList")) : nullptr;
        return list && list->property("count").toInt() == 9;
    }));
    // The list learns its full height as it makes the rows it scrolls to,
    // and the end asks for the next page: down to the end again until no
    // page loads and the end stays where it is.
    const auto real = [list](const char *name) { return list->property(name).toReal(); };
    // The farthest contentY, measured from originY, at which the bottom margin still fits inside
    // the list's height.
    const auto end = [&] { return real("originY") + real("contentHeight") + real("bottomMargin") - real("height"); };
    qreal previousEnd = -1;
    // Each poll scrolls to the current end; the list counts as settled once no page is loading,
    // the end matches the previous poll, and contentY has stayed at it.
    ASSERT_TRUE(test::waitUntil([&] {
        const qreal target = end();
        list->setProperty("contentY", target);
        const bool settled = !store->isLoadingPaginationProxy() && qFuzzyCompare(target, previousEnd) &&
                             qFuzzyCompare(real("contentY"), target);
        previousEnd = target;
        return settled;
    }));
    shoot(QStringLiteral("bulk_page_scrolled_to_end"), QStringLiteral("bulkActionSheet"));
    state->closeBulk();
}

TEST_F(ProxyListScreenshots, AGuestsList) {
    auto proxies = app.locator.get<ProxyService>();
    LocalProxyModel own;
    own.name = QStringLiteral("Office proxy");
    own.host = QStringLiteral("proxy.example.net");
    own.port = 8080;
    own.protocol = TypeProxyEnum::socks;
    own.countryCode = QStringLiteral("NL");
    own.createdAt = own.updatedAt = QStringLiteral("2026-03-01T10:00:00");
    // Creates two own proxies through the proxy service; the second has no country code.
    test::await(proxies->createLocalProxy(own, QStringLiteral("local-Secret-3")));
    own.name = QStringLiteral("Home server");
    own.host = QStringLiteral("198.51.100.20");
    own.countryCode = QString();
    test::await(proxies->createLocalProxy(own, QStringLiteral("local-Secret-4")));
    // Guest mode is entered only after the own proxies exist, so the guest's list shows both of
    // them.
    test::await(app.locator.get<SessionService>()->enterGuestMode());
    lay();
    shoot(QStringLiteral("guest_list"), QStringLiteral("guestAddButton"));
}

}  // namespace
