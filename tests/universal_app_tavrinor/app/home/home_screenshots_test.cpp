/*
 * Renders the home page gallery for five store situations and saves each as a picture. Each take
 * builds a fresh gallery view and fake sidebar stores, registers the app's QML module on that
 * view's engine, attaches an AppRoot over the shared fake locator and shows HomeGallery.qml with
 * the stores and the card's values as its properties. The card values are plain maps in the form
 * FakeCurrentProxyCard reads, built by boughtProxy and withExit, and the locator is seeded once
 * with a country list so the card can name the proxy's country.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "../common_widgets/fake_sidebar_stores.h"
#include "../home_cards/fake_current_proxy_card.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// The application over the fake repositories, whose directory knows the
// proxy's country (the card names it).
ServiceLocator &filledLocator() {
    ServiceLocator &locator = apptest::fakeAppLocator();
    // The static initialiser runs on the first call only, so later pictures reuse the seeded list
    // instead of setting it again.
    static const bool seeded = [&locator] {
        locator.get<DirectoryService>()->countriesList().setItems({{QStringLiteral("DE"), QStringLiteral("Germany")}});
        return true;
    }();
    // seeded exists only to run the lambda once; Q_UNUSED silences the unused-variable warning.
    Q_UNUSED(seeded);
    return locator;
}

// name is both the saved picture's name and the trace label; guest sets the sidebar stores' guest
// flag.
struct Picture {
    const char *name;
    bool guest;
    QVariantMap card;  // the proxy store's values as the page reads them (FakeCurrentProxyCard)
};

// `values` with the exit address above the button.
QVariantMap withExit(QVariantMap values, const QString &ip, const QString &countryCode = {}) {
    values[QStringLiteral("displayedIp")] = ip;
    values[QStringLiteral("displayedCountryCode")] = countryCode;
    return values;
}

// A bought proxy in Germany with twelve days left, in the card's state.
QVariantMap boughtProxy(const QString &state) {
    // The end is (12 × 24 + 5) × 3600 + 600 s from now, i.e. 12 days, 5 hours and 10 minutes. The
    // extra ten minutes leave a margin, so the remaining time still reads 12 days 5 hours when the
    // page is drawn.
    const QString end = QDateTime::currentDateTimeUtc().addSecs((12 * 24 + 5) * 3600 + 600).toString(Qt::ISODate);
    // statusSubtitle must match an English hint word for word, because the fake card maps the text
    // back to a hint.
    return {
        {QStringLiteral("state"), state},
        {QStringLiteral("hasAvailableProxies"), true},
        {QStringLiteral("hasSelectedProxy"), true},
        {QStringLiteral("statusSubtitle"), state == QLatin1String("on") ? QStringLiteral("Connection speed")
                                                                        : QStringLiteral("Tap the button to connect")},
        {QStringLiteral("proxy"), QVariantMap{{QStringLiteral("id"), 7},
                                              {QStringLiteral("ip"), QStringLiteral("203.0.113.7")},
                                              {QStringLiteral("countryId"), QStringLiteral("DE")},
                                              {QStringLiteral("ipType"), QStringLiteral("shared")},
                                              {QStringLiteral("ipVersion"), QStringLiteral("four")},
                                              {QStringLiteral("dateEnd"), end}}},
        {QStringLiteral("protocols"), QStringList{QStringLiteral("http"), QStringLiteral("socks")}},
        {QStringLiteral("latencies"), QVariantList{42, 180}},
        {QStringLiteral("effectiveProtocol"), QStringLiteral("http")}};
}

// The home page in the main window's frame, over the proxy store's values.
void take(const Picture &picture) {
    AppPlatformConfig::init();
    FakeSidebarStores stores;
    stores.setGuest(picture.guest);
    stores.setSelectedTab(0);
    // Each picture gets a new view, engine and stores, so nothing from one page carries into the
    // next; only the locator is shared.
    apptest::GalleryView view;
    TavrinorMain::registerQmlModule(*view.engine());
    AppRoot::Options options;
    // The locator is set before AppRoot is constructed so that it draws on the seeded fake
    // services.
    options.locator = &filledLocator();
    new AppRoot(*view.engine(), options);  // a child of the engine
    // An ASSERT inside this void helper returns from take only; the caller's loop goes on to the
    // next picture, with the failure labelled by its trace.
    ASSERT_TRUE(apptest::showPage(view, QUrl(QStringLiteral("qrc:/gallery/HomeGallery.qml")),
                                  {{QStringLiteral("stores"), QVariant::fromValue<QObject *>(&stores)},
                                   {QStringLiteral("cardValues"), picture.card}}));
    // The connect button must exist, so a page that loaded without it fails here instead of saving
    // a frame without it.
    ASSERT_NE(view.rootObject()->findChild<QQuickItem *>(QStringLiteral("connectButton")), nullptr);
    // The inner shadows paint over the first frames.
    apptest::savePicture(view, QString::fromLatin1(picture.name), {.settleMs = 600});
}

TEST(HomeScreenshots, OffGuestWithoutProxiesAndDisabled) {
    // State strings must be StateProxy names, since the fake card reads an unknown name as
    // disabled.
    QVariantMap on = boughtProxy(QStringLiteral("on"));
    on[QStringLiteral("connectionSpeed")] = QStringLiteral("12.34");
    const Picture pictures[] = {
        {"home_off", false,
         withExit(boughtProxy(QStringLiteral("off")), QStringLiteral("203.0.113.42"), QStringLiteral("DE"))},
        {"home_guest_without_proxies", true,
         withExit({{QStringLiteral("state"), QStringLiteral("disabled")}, {QStringLiteral("isGuest"), true}},
                  QStringLiteral("198.51.100.7"), QStringLiteral("NL"))},
        {"home_disabled", false, {{QStringLiteral("state"), QStringLiteral("disabled")}}},
        {"home_pending", false, withExit(boughtProxy(QStringLiteral("pending")), QStringLiteral("203.0.113.42"))},
        {"home_on", false, withExit(on, QStringLiteral("203.0.113.7"), QStringLiteral("DE"))},
    };
    for (const Picture &picture : pictures) {
        SCOPED_TRACE(picture.name);
        take(picture);
    }
}

}  // namespace
