/*
 * Renders pages of the frame gallery in a QQuickView, checks a few of their items, and saves each
 * page as a picture. FramePage builds everything a page needs before it is shown: the platform
 * config, the QML module, an AppRoot on the view's engine using the fake locator, and fake sidebar
 * stores set to a guest or signed-in state. It then loads FrameGallery.qml with the page name and
 * the stores. Tests look items up by objectName through find, and call save once their checks are
 * done.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "fake_sidebar_stores.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// One page of the frame gallery in a view of its own.
class FramePage {
public:
    explicit FramePage(const QString &page, bool guest = true) {
        AppPlatformConfig::init();
        TavrinorMain::registerQmlModule(*view.engine());
        AppRoot::Options options;
        options.locator = &apptest::fakeAppLocator();
        new AppRoot(*view.engine(), options);  // a child of the engine
        stores.setGuest(guest);
        // A signed-in frame opens on tab 5, the sidebar's profile tab. A guest's tab list has no
        // such tab, so a guest starts on 0.
        stores.setSelectedTab(guest ? 0 : 5);
        // The page name and the stores reach the gallery as initial properties. A page that fails
        // to load counts as a failure, but the constructor does not stop.
        EXPECT_TRUE(apptest::showPage(
            view, QUrl(QStringLiteral("qrc:/gallery/FrameGallery.qml")),
            {{QStringLiteral("page"), page}, {QStringLiteral("stores"), QVariant::fromValue<QObject *>(&stores)}}));
    }
    // Saves the page as `name`; what the window showed. Images, effects and
    // the sheet's slide settle over the first frames.
    QImage save(const QString &name) { return apptest::savePicture(view, name, {.settleMs = 600}); }
    // Searches the whole tree under the root object. It returns the first item with that
    // objectName, or nullptr if there is none.
    QQuickItem *find(const char *name) { return view.rootObject()->findChild<QQuickItem *>(QLatin1String(name)); }

    // Declared before view, so it is destroyed after the view. The loaded page holds a pointer to
    // these stores for as long as the view lives.
    FakeSidebarStores stores;
    apptest::GalleryView view;
};

class FrameScreenshots : public testing::TestWithParam<const char *> {};

// Each parameter is both the gallery page to show and the name of the saved picture.
TEST_P(FrameScreenshots, Page) {
    FramePage page(QString::fromLatin1(GetParam()));
    page.save(QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Gallery, FrameScreenshots,
                         testing::Values("appBar", "panelSheet", "menuSheet", "dialog", "paginatedList",
                                         "frameWithoutBackdrop"));

TEST(FrameScreenshotsMain, MainFrameForAGuestAndASignedInUser) {
    for (const bool guest : {true, false}) {
        // A fresh page, engine and stores for each state, so nothing from the guest pass carries
        // into the signed-in one.
        FramePage page(QStringLiteral("frame"), guest);
        QQuickItem *sidebar = page.find("sidebarWidget");
        ASSERT_NE(sidebar, nullptr);
        EXPECT_GT(sidebar->width(), 0);
        // The glass panel blurs the frame's background though nobody gave it.
        QQuickItem *glass = page.find("liquidGlassWidget");
        QQuickItem *scaffold = page.find("mainScaffoldScreen");
        ASSERT_NE(glass, nullptr);
        ASSERT_NE(scaffold, nullptr);
        EXPECT_EQ(glass->property("backdrop").value<QQuickItem *>(),
                  scaffold->property("backgroundLayer").value<QQuickItem *>());
        EXPECT_TRUE(page.find("glassBlur")->isVisible());
        // So does a proxy row's card that was not handed one.
        QQuickItem *card = page.find("proxyListCard");
        ASSERT_NE(card, nullptr);
        // The search starts inside the card. page.find would return the first liquidGlassWidget in
        // the whole tree, which need not be the card's own.
        QQuickItem *cardGlass = card->findChild<QQuickItem *>(QStringLiteral("liquidGlassWidget"));
        ASSERT_NE(cardGlass, nullptr);
        EXPECT_EQ(cardGlass->property("backdrop").value<QQuickItem *>(),
                  scaffold->property("backgroundLayer").value<QQuickItem *>());
        page.save(guest ? QStringLiteral("frame_guest") : QStringLiteral("frame_signed_in"));
    }
}

// The glass panel lies over sharp stripes: inside it they are blurred into
// each other, beside it they keep their contrast.
TEST(FrameScreenshotsProbe, TheGlassBlursWhatLiesBehindIt) {
    FramePage page(QStringLiteral("glass"));
    const QImage image = page.save(QStringLiteral("glass"));
    ASSERT_FALSE(image.isNull());
    QQuickItem *glass = page.find("liquidGlassWidget");
    ASSERT_NE(glass, nullptr);
    // Item coordinates are logical, but the image is in device pixels. Every sample point is
    // therefore scaled by this ratio.
    const qreal dpr = image.devicePixelRatio();
    const QPointF inside = glass->mapToScene(QPointF(glass->width() / 2, glass->height() / 2));
    // Same column as the panel's centre, 30 logical pixels below its bottom edge, where the
    // stripes are not covered.
    const QPointF outside(inside.x(), glass->mapToScene(QPointF(0, glass->height())).y() + 30);
    // Reads 16 pixels in a row to the right of the point and returns the gap between the lightest
    // and the darkest. Bare black and white stripes give close to 255; an even blur gives close to
    // 0.
    auto contrast = [&](QPointF at) {
        int low = 255, high = 0;
        for (int dx = 0; dx < 16; ++dx) {
            const int value = image.pixelColor(int((at.x() + dx) * dpr), int(at.y() * dpr)).lightness();
            low = std::min(low, value);
            high = std::max(high, value);
        }
        return high - low;
    };
    const int sharp = contrast(outside);
    const int blurred = contrast(inside);
    EXPECT_GT(sharp, 150) << "the stripes behind the panel are not where they should be";
    // The blur must remove at least two thirds of the contrast. For example, with sharp at 240,
    // blurred must be under 80.
    EXPECT_LT(blurred, sharp / 3) << "the panel does not blur what lies behind it";
}

}  // namespace
