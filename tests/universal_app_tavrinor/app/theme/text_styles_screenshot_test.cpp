#include <gtest/gtest.h>

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

// A specimen page of the test's resources with its initial properties,
// saved as `picture`; what the window showed.
QImage takeSpecimen(QQuickView &view, const QString &file, const QString &picture, const QVariantMap &properties = {}) {
    TavrinorMain::registerQmlModule(*view.engine());
    EXPECT_TRUE(apptest::showPage(view, QUrl(QStringLiteral("qrc:/specimen/") + file), properties));
    return apptest::savePicture(view, picture, {.settleMs = 0});
}

}  // namespace

TEST(TextStylesScreenshot, SpecimenOfTheFortyFiveStyles) {
    apptest::GalleryView view;
    takeSpecimen(view, QStringLiteral("TextStylesSpecimen.qml"), QStringLiteral("text_styles"));
}

// A toolkit control under the light and under the dark toolkit theme: the
// text field's box takes the theme's surface colour.
TEST(ToolkitThemeScreenshot, ATextFieldAndAButtonInEachMode) {
    for (const bool dark : {false, true}) {
        apptest::GalleryView view;
        const QImage image = takeSpecimen(view, QStringLiteral("ToolkitThemeSpecimen.qml"),
                                          dark ? QStringLiteral("toolkit_dark") : QStringLiteral("toolkit_light"),
                                          {{QStringLiteral("dark"), dark}});
        ASSERT_FALSE(image.isNull());
        QQuickItem *field = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("specimenField"));
        ASSERT_NE(field, nullptr);
        // Inside the field, right of its text: the box's colour.
        const QPointF inside = field->mapToScene(QPointF(field->width() - 12, field->height() / 2));
        const qreal dpr = image.devicePixelRatio();
        const QColor box = image.pixelColor((inside * dpr).toPoint());
        EXPECT_EQ(box.rgb(), dark ? QColor(0x12, 0x12, 0x12).rgb() : QColor(Qt::white).rgb()) << dark;
    }
}
