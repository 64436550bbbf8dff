/*
 * Takes a screenshot of each partner page and check page state through the gallery QML page, in
 * English and once in Russian. filledLocator seeds the country directory of the fake application
 * locator on its first call and hands back that locator every time. For each Picture, take builds
 * a fresh gallery view, registers the QML module on its engine, attaches an AppRoot over the
 * seeded locator, and switches the locale. It then shows the gallery with the picture's setup
 * name, optionally clicks one item at its centre, and saves the picture once the required item is
 * drawn. The test speeds time up by 100 for the whole run and sets it back to 1 at the end.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "shared/time_scale.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/locale/locale_store.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/qml/find.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// The application over the fake repositories, whose directory knows the
// proxies' countries.
ServiceLocator &filledLocator() {
    ServiceLocator &locator = apptest::fakeAppLocator();
    // The static initialiser runs the seeding once per process, with the locator of the first
    // call; later calls only return the locator.
    static const bool seeded = [&locator] {
        locator.get<DirectoryService>()->countriesList().setItems(
            {{QStringLiteral("DE"), QStringLiteral("Germany")},
             {QStringLiteral("NL"), QStringLiteral("Netherlands")},
             {QStringLiteral("US"), QStringLiteral("United States")}});
        return true;
    }();
    Q_UNUSED(seeded);
    return locator;
}

// One screenshot: the file name, the gallery setup it shows, the objectName that must be drawn, an
// optional objectName to click, and the language.
struct Picture {
    const char *name;
    // What the gallery sets up (PartnerCheckGallery.qml's `picture`).
    const char *setUp;
    // Drawn before the picture is taken.
    const char *mustShow;
    // Clicked first, as the user would (empty: nothing).
    const char *tap = "";
    LocaleEnum language = LocaleEnum::en;
};

void take(const Picture &picture) {
    AppPlatformConfig::init();
    apptest::GalleryView view;
    TavrinorMain::registerQmlModule(*view.engine());
    // Find is registered once per process, while the QML module above is registered again on each
    // new view's engine.
    static const bool findRegistered = (Find::registerForQml(), true);
    Q_UNUSED(findRegistered);
    AppRoot::Options options;
    options.locator = &filledLocator();
    // The engine owns the root, so it goes away with the view when take returns.
    auto *root = new AppRoot(*view.engine(), options);  // a child of the engine
    root->localeStore()->changeLocalization(picture.language);
    ASSERT_TRUE(apptest::showPage(view, QUrl(QStringLiteral("qrc:/gallery/PartnerCheckGallery.qml")),
                                  {{QStringLiteral("picture"), QString::fromLatin1(picture.setUp)}}));
    // An empty tap string has a zero first character, which skips the click.
    if (*picture.tap) {
        // Clicked once drawn, as the user would.
        ASSERT_TRUE(apptest::waitForFrame(view));
        QQuickItem *target = nullptr;
        // Polls until the item is shown or the first-frame timeout passes; on failure the tapped
        // objectName is printed.
        ASSERT_TRUE(test::waitUntil(
            [&] { return (target = apptest::shownItem(view, QString::fromLatin1(picture.tap))) != nullptr; },
            test::kFirstFrameTimeoutMs))
            << picture.tap;
        // Item coordinates are mapped to the scene; for example, a 100 x 40 item is clicked at its
        // local point (50, 20).
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
    }
    // The glass and the bars' glow paint over the first frames.
    apptest::savePicture(view, QString::fromLatin1(picture.name),
                         {.mustShow = QString::fromLatin1(picture.mustShow), .settleMs = 600});
    // Puts the locale back to English after every picture, so a Russian picture does not carry its
    // language into the ones after it.
    root->localeStore()->changeLocalization(LocaleEnum::en);
}

TEST(PartnerCheckScreenshots, EachPageAndState) {
    // The "Data copied" mark outlasts the picture however slow the machine.
    TimeScale::setFactor(100);
    // For example, partner_copied shows the partner_page setup, clicks partnerFieldCopy, and waits
    // for partnerCouponText before saving.
    const Picture pictures[] = {
        {"partner_loading", "partner_loading", "partnerSpinner"},
        {"partner_page", "partner_page", "partnerCouponText"},
        {"partner_page_ru", "partner_page", "partnerCouponText", "", LocaleEnum::ru},
        {"partner_copied", "partner_page", "partnerCouponText", "partnerFieldCopy"},
        {"partner_create_first", "partner_create_first", "partnerFieldAdd"},
        {"partner_no_coupons", "partner_no_coupons", "partnerCouponText"},
        {"check_proxy_empty", "check_proxy", "checkProxySend"},
        {"check_proxy_form", "check_proxy_form", "checkProxySend"},
        {"result_check_proxy_all", "result_check_proxy", "resultCheckProxyWidget"},
        {"result_check_proxy_valid", "result_check_proxy", "resultCheckProxyWidget", "resultFilterValid"},
        {"result_check_proxy_invalid", "result_check_proxy", "resultInvalid", "resultFilterInvalid"},
        {"result_check_proxy_details", "result_check_proxy_details", "resultCheckProxyWidget"},
        {"check_speed_loading", "check_speed_loading", "checkSpeedShimmer"},
        {"check_speed_list", "check_speed_list", "checkSpeedList"},
        {"check_speed_selected", "check_speed_list", "checkSpeedStart", "proxyListItem"},
        {"check_speed_testing", "check_speed_testing", "checkSpeedStart"},
        {"result_check_speed", "result_check_speed", "speedResultWidget"},
        {"result_check_speed_unmeasured", "result_check_speed_unmeasured", "speedResultWidget"},
    };
    for (const Picture &picture : pictures) {
        // Gives every failure inside take the picture's name; an ASSERT failure there only ends
        // that picture, so the loop goes on.
        SCOPED_TRACE(picture.name);
        take(picture);
    }
    // Restores normal time so that tests run later in the same process are not sped up.
    TimeScale::setFactor(1);
}

}  // namespace
