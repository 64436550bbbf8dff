#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// One page of the widget gallery, saved under its name; what the window showed.
QImage takePage(QQuickView &view, const QString &page) {
    TavrinorMain::registerQmlModule(*view.engine());
    EXPECT_TRUE(apptest::showPage(view, QUrl(QStringLiteral("qrc:/gallery/WidgetGallery.qml")),
                                  {{QStringLiteral("page"), page}}));
    // Images, canvases and effects may draw a little after the first frame.
    return apptest::savePicture(view, page);
}

class WidgetScreenshots : public testing::TestWithParam<const char *> {};

TEST_P(WidgetScreenshots, Page) {
    apptest::GalleryView view;
    takePage(view, QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Gallery, WidgetScreenshots,
                         testing::Values("buttons", "segmented", "progress", "snackbars", "radios", "information",
                                         "shimmer", "flags"));

// The glow lies outside the bar on the background; the inner shadow lightens
// the fill's top edge against its bottom edge (the gradient runs across).
TEST(WidgetScreenshotsProbe, GlowAndInnerShadowAreDrawn) {
    apptest::GalleryView view;
    const QImage image = takePage(view, QStringLiteral("progress"));
    ASSERT_FALSE(image.isNull());
    // The full bar of the gallery's progress page: 400 x 8 at (40, 180).
    const QPointF topLeft(40, 180);
    const QSizeF size(400, 8);
    const qreal dpr = image.devicePixelRatio();
    auto pixel = [&](qreal x, qreal y) { return image.pixelColor(int(x * dpr), int(y * dpr)); };
    const QColor background(0x0f, 0x12, 0x18);
    const qreal midX = topLeft.x() + size.width() / 2;
    EXPECT_NE(pixel(midX, topLeft.y() + 4).rgb(), background.rgb()) << "no bar where it should be";
    const QColor aboveBar = pixel(midX, topLeft.y() - 5);
    EXPECT_NE(aboveBar.rgb(), background.rgb()) << "no glow above the bar";
    const QColor top = pixel(midX, topLeft.y() + 1.5);
    const QColor bottom = pixel(midX, topLeft.y() + size.height() - 1.5);
    EXPECT_GT(top.lightness(), bottom.lightness() + 8) << "no inner shadow at the top edge";
}

}  // namespace
