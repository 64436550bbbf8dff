/*
 * Takes screenshots of the proxy details sub-pages inside the running application. Each test
 * starts the harness, seeds a country name and one fully filled proxy into a fresh proxy store,
 * and lays a page as a QML layer over the app window. The page reaches the stores through its
 * routeScope. The test then drives the page or store into a state and saves a picture once a named
 * item is drawn. TearDown destroys the layer before the stores its QML refers to.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/proxy/local_proxy_form_store.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"
#include "universal_app_tavrinor/support/app_harness.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

QString daysFromNow(qint64 days) {
    // Ten extra minutes keep a day count from dropping by one as the clock moves on during the
    // test, so 45 still reads as 45 days.
    return QDateTime::currentDateTimeUtc().addSecs(days * 86400 + 600).toString(Qt::ISODate);
}

// The running application with one of the proxy's sub-pages laid over its
// window as the panel shows it (420 wide), over the real proxy and settings
// stores on the harness's fakes.
class ProxyPagesScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.start());
        // Services are touched only after startup has reached Running.
        ASSERT_TRUE(app.waitForStatus(AppStartup::Status::Running));
        // Gives the proxy's country id "DE" a name for the details page.
        app.locator.get<DirectoryService>()->countriesList().setItems(
            {{QStringLiteral("DE"), QStringLiteral("Germany")}});
        // Both stores are built over the running app's locator, so they use the same services and
        // fakes as the app.
        proxyStore = std::make_unique<ProxyStore>(ProxyStore::Services::from(app.locator), AppLocalizations::english());
        settingsStore = std::make_unique<SettingsStore>(SettingsStore::Services::from(app.locator));
        // The dates are relative to now: started 15 days ago, ending in 45 days, and suspended for
        // 2 more. Four tags in different colours and two allowed IPs give the chip rows content.
        proxyStore->setDetailProxy(
            ProxyModel{.id = 1,
                       .ip = "203.0.113.5",
                       .countryId = "DE",
                       .portHttp = 3128,
                       .portSocks5 = 1090,
                       .username = "user5",
                       .password = "proxy-Secret-9",
                       .orderId = 4021,
                       .autoRenewal = 30,
                       .dateStart = daysFromNow(-15),
                       .dateEnd = daysFromNow(45),
                       .suspendedTill = daysFromNow(2),
                       .tags = {TagsModel{.id = 11, .value = "work", .color = TagsColor::red},
                                TagsModel{.id = 12, .value = "scraping", .color = TagsColor::orange},
                                TagsModel{.id = 13, .value = "ads", .color = TagsColor::green},
                                TagsModel{.id = 14, .value = "backup", .color = TagsColor::blue}},
                       .accessIps = {AccessIpModel{.id = 21, .value = "198.51.100.1"},
                                     AccessIpModel{.id = 22, .value = "198.51.100.2"}},
                       .comment = "Office line for the Berlin team. Renew before the trade fair."});
    }
    void TearDown() override {
        // The layer goes first because its QML holds raw pointers to the stores through the stores
        // map.
        m_layer.reset();
        settingsStore.reset();
        proxyStore.reset();
    }

    // Lays a page of type `page` with the bindings `bindings` in a 420-wide panel.
    QQuickItem *lay(const QString &page, const QString &bindings, const QVariantMap &properties = {}) {
        // Only one layer exists at a time; the previous page is destroyed before a new one is
        // created.
        m_layer.reset();
        QQmlComponent component(&app.run()->engine());
        // `page` becomes the QML type name, and `bindings` is pasted verbatim as property
        // assignments, so it must be valid QML. routeScope.get returns the entry of layer.stores
        // with the asked name, which is how the page finds ProxyStore and SettingsStore.
        component.setData(QStringLiteral("import QtQuick\nimport Tavrinor\n"
                                         "Rectangle { id: layer; property var stores; property var argument;"
                                         " anchors.fill: parent; color: \"#0f1218\";"
                                         " Image { anchors.fill: parent; fillMode: Image.PreserveAspectCrop;"
                                         "  source: \"qrc:/qt/qml/Tavrinor/assets/images/background_desktop.png\" }"
                                         " %1 { objectName: \"shot\"; x: 40; y: 20; width: 420; height: 585; %2;"
                                         "  routeScope: ({ get: function (name) { return layer.stores[name] } }) } }")
                              .arg(page, bindings)
                              .toUtf8(),
                          QUrl());
        // A QML error records a failure without aborting the test and returns null. Callers that
        // need the page assert on that.
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        QVariantMap initial{{QStringLiteral("stores"),
                             QVariantMap{{QStringLiteral("ProxyStore"), QVariant::fromValue(proxyStore.get())},
                                         {QStringLiteral("SettingsStore"), QVariant::fromValue(settingsStore.get())}}}};
        // Extra properties such as `argument` are merged in. A key also named "stores" would
        // replace the store map.
        initial.insert(properties);
        m_layer.reset(component.createWithInitialProperties(initial));
        EXPECT_NE(m_layer, nullptr) << component.errorString().toStdString();
        if (!m_layer) return nullptr;
        auto *layer = qobject_cast<QQuickItem *>(m_layer.get());
        // Parenting to the window's content item lets anchors.fill cover the whole window.
        layer->setParentItem(app.window.contentItem());
        // Returns the page, found by its objectName, rather than the layer around it.
        return layer->findChild<QQuickItem *>(QStringLiteral("shot"));
    }

    // Once `mustShow` is drawn, 300 ms later (effects drawn after the first frame).
    void shoot(const QString &name, const QString &mustShow) {
        apptest::savePicture(app.window, name, {.mustShow = mustShow});
    }

    apptest::AppHarness app;
    std::unique_ptr<ProxyStore> proxyStore;
    std::unique_ptr<SettingsStore> settingsStore;

private:
    std::unique_ptr<QObject> m_layer;
};

const QString kAboutProxy = QStringLiteral("AboutProxyScreen");
// Bindings for a page shown inside the panel, with a back callback that does nothing.
const QString kPanelPage = QStringLiteral("backCallback: function () {}; inPanel: true");

TEST_F(ProxyPagesScreenshots, DetailsWithABlockedDateAndTagColours) {
    lay(kAboutProxy, kPanelPage);
    shoot(QStringLiteral("about_proxy_blocked_tags"), QStringLiteral("detailRow_blockedUntil"));
}

TEST_F(ProxyPagesScreenshots, ThePeriodSheetOverTheWindow) {
    QQuickItem *page = lay(kAboutProxy, kPanelPage);
    ASSERT_NE(page, nullptr);
    // Opens the sheet through the page's own QML function. invokeMethod returns false if the page
    // has no such method.
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "openPeriodSheet"));
    shoot(QStringLiteral("about_proxy_period_sheet"), QStringLiteral("periodMenuWidget"));
}

TEST_F(ProxyPagesScreenshots, TheAccessIpEditorWithCandidates) {
    // Four candidate IPs, the first two of which are already attached to the detailed proxy.
    app.locator.get<SettingsService>()->accessIpList().setItems(
        {AccessIpModel{.id = 21, .value = "198.51.100.1"}, AccessIpModel{.id = 22, .value = "198.51.100.2"},
         AccessIpModel{.id = 23, .value = "198.51.100.3"}, AccessIpModel{.id = 24, .value = "198.51.100.4"}});
    QQuickItem *page = lay(kAboutProxy, kPanelPage);
    ASSERT_NE(page, nullptr);
    // The pencil of "Allowed IPs".
    QQuickItem *block = page->findChild<QQuickItem *>(QStringLiteral("accessIpsBlock"));
    ASSERT_NE(block, nullptr);
    // Calls the block's editAction JavaScript function, as a tap on the pencil would.
    block->property("editAction").value<QJSValue>().call();
    // The editor sheet appears asynchronously and is searched for across the whole window rather
    // than under the page.
    ASSERT_TRUE(test::waitUntil([&] { return app.findItem(QStringLiteral("editProxyChipsWidget")) != nullptr; }));
    QQuickItem *sheet = app.findItem(QStringLiteral("editProxyChipsWidget"));
    QQuickItem *field = sheet->findChild<QQuickItem *>(QStringLiteral("fieldInput"));
    ASSERT_NE(field, nullptr);
    // The picture waits for a search result to be drawn after the field takes focus.
    field->forceActiveFocus();
    shoot(QStringLiteral("access_ip_editor_candidates"), QStringLiteral("searchResult"));
}

TEST_F(ProxyPagesScreenshots, NotesViewingAndEditing) {
    lay(QStringLiteral("NotesScreen"), kPanelPage);
    shoot(QStringLiteral("notes_viewing"), QStringLiteral("notesText"));
    // The page follows the store's editing flag. The second toggle puts the store back in viewing
    // mode, as it started.
    proxyStore->toggleIsEditingNotes();
    shoot(QStringLiteral("notes_editing"), QStringLiteral("notesField"));
    proxyStore->toggleIsEditingNotes();
}

TEST_F(ProxyPagesScreenshots, TheFormWithErrorsInEditMode) {
    // A proxy with a local id, which the page opens in edit mode; the test asserts this below.
    const LocalProxyModel edited{.localId = 3,
                                 .name = "Home router",
                                 .host = "192.168.1.10",
                                 .port = 1080,
                                 .protocol = TypeProxyEnum::socks,
                                 .username = "me"};
    // The proxy is passed in as the layer's `argument` property, and the page's localProxy binds
    // to it.
    QQuickItem *page = lay(QStringLiteral("LocalProxyFormScreen"), QStringLiteral("localProxy: layer.argument"),
                           {{QStringLiteral("argument"), QVariant::fromValue(edited)}});
    ASSERT_NE(page, nullptr);
    auto *form = page->property("form").value<LocalProxyFormStore *>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isEditMode());
    // An empty name, a malformed host and a port above 65535, each meant to show a field error
    // once the form is submitted.
    form->nameController()->setText(QString());
    form->hostController()->setText(QStringLiteral("not a host!"));
    form->portController()->setText(QStringLiteral("70000"));
    form->startSubmitLocalProxyForm();
    shoot(QStringLiteral("local_proxy_form_errors_edit"), QStringLiteral("fieldError"));
}

}  // namespace
