#include <gtest/gtest.h>

#include <algorithm>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/support/screenshot.h"

namespace {

// Whether an image under `item` is still loading (flags are drawn off the UI
// thread).
bool imagesLoading(QQuickItem *item) {
    constexpr int loading = 2;  // QQuickImageBase::Loading
    if (item->inherits("QQuickImageBase") && item->property("status").toInt() == loading) return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), imagesLoading);
}

// Shows one page of the widget gallery and returns what the window shows.
QImage showPage(QQuickView &view, const QString &page) {
    TavrinorMain::registerQmlModule(*view.engine());
    view.setInitialProperties({{QStringLiteral("page"), page}});
    view.setSource(QUrl(QStringLiteral("qrc:/gallery/WidgetGallery.qml")));
    EXPECT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
    int frames = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] { ++frames; });
    view.show();
    // Images, canvases and effects may draw a little after the first frame.
    EXPECT_TRUE(test::waitUntil([&] { return frames >= 1; }, test::kFirstFrameTimeoutMs));
    EXPECT_TRUE(test::waitUntil([&] { return !imagesLoading(view.contentItem()); }));
    test::waitUntil([] { return false; }, 300);
    return view.grabWindow();
}

class WidgetScreenshots : public testing::TestWithParam<const char *> {};

TEST_P(WidgetScreenshots, Page) {
    QQuickView view;
    const QImage image = showPage(view, QString::fromLatin1(GetParam()));
    QString error;
    EXPECT_FALSE(apptest::saveScreenshot(image, QString::fromLatin1(GetParam()), &error).isEmpty())
        << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Gallery, WidgetScreenshots,
                         testing::Values("buttons", "segmented", "progress", "snackbars", "radios", "information",
                                         "shimmer", "flags"));

// The glow lies outside the bar on the background; the inner shadow lightens
// the fill's top edge against its bottom edge (the gradient runs across).
TEST(WidgetScreenshotsProbe, GlowAndInnerShadowAreDrawn) {
    QQuickView view;
    const QImage image = showPage(view, QStringLiteral("progress"));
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
