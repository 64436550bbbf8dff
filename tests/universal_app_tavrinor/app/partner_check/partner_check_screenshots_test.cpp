#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "universal_app_tavrinor/qml/find.h"
#include "universal_app_tavrinor/support/screenshot.h"

namespace {

// The application over the fake repositories, whose directory knows the
// proxies' countries.
ServiceLocator &filledLocator() {
    ServiceLocator &locator = apptest::fakeAppLocator();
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

void take(const char *picture) {
    AppPlatformConfig::init();
    QQuickView view;
    TavrinorMain::registerQmlModule(*view.engine());
    static const bool findRegistered = (Find::registerForQml(), true);
    Q_UNUSED(findRegistered);
    AppRoot::Options options;
    options.locator = &filledLocator();
    new AppRoot(*view.engine(), options);  // a child of the engine
    view.setInitialProperties({{QStringLiteral("picture"), QString::fromLatin1(picture)}});
    view.setSource(QUrl(QStringLiteral("qrc:/gallery/PartnerCheckGallery.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
    int frames = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] { ++frames; });
    view.show();
    ASSERT_TRUE(test::waitUntil([&] { return frames >= 1; }));
    // The glass and the bars' glow paint on their first frames.
    test::waitUntil([] { return false; }, 600);
    QString error;
    EXPECT_FALSE(apptest::saveScreenshot(view.grabWindow(), QString::fromLatin1(picture), &error).isEmpty())
        << error.toStdString();
}

TEST(PartnerCheckScreenshots, EachPageAndState) {
    for (const char *picture : {"partner_loading", "partner_page", "partner_copied", "partner_create_first",
                                "partner_no_coupons", "check_proxy_empty", "check_proxy_form", "result_check_proxy",
                                "result_check_proxy_invalid", "result_check_proxy_details", "check_speed_loading",
                                "check_speed_list", "check_speed_selected", "result_check_speed"}) {
        SCOPED_TRACE(picture);
        take(picture);
    }
}

}  // namespace
