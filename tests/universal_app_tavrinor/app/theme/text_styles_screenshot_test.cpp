#include <gtest/gtest.h>

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/support/screenshot.h"

namespace {

// Shows a specimen page of the test's resources with its initial properties
// and waits for its first frame.
::testing::AssertionResult showSpecimen(QQuickView &view, const QString &file, const QVariantMap &properties = {}) {
    TavrinorMain::registerQmlModule(*view.engine());
    view.setInitialProperties(properties);
    view.setSource(QUrl(QStringLiteral("qrc:/specimen/") + file));
    if (view.status() != QQuickView::Ready)
        return ::testing::AssertionFailure() << view.errors().value(0).toString().toStdString();
    bool drawn = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] { drawn = true; });
    view.show();
    if (!test::waitUntil([&] { return drawn; }, test::kFirstFrameTimeoutMs))
        return ::testing::AssertionFailure() << "no frame drawn";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(TextStylesScreenshot, SpecimenOfTheFortyFiveStyles) {
    QQuickView view;
    ASSERT_TRUE(showSpecimen(view, QStringLiteral("TextStylesSpecimen.qml")));
    QString error;
    EXPECT_FALSE(apptest::saveScreenshot(view, QStringLiteral("text_styles"), &error).isEmpty()) << error.toStdString();
}

// A toolkit control under the light and under the dark toolkit theme: the
// text field's box takes the theme's surface colour.
TEST(ToolkitThemeScreenshot, ATextFieldAndAButtonInEachMode) {
    for (const bool dark : {false, true}) {
        QQuickView view;
        ASSERT_TRUE(showSpecimen(view, QStringLiteral("ToolkitThemeSpecimen.qml"), {{QStringLiteral("dark"), dark}}));
        const QImage image = view.grabWindow();
        QQuickItem *field = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("specimenField"));
        ASSERT_NE(field, nullptr);
        // Inside the field, right of its text: the box's colour.
        const QPointF inside = field->mapToScene(QPointF(field->width() - 12, field->height() / 2));
        const qreal dpr = image.devicePixelRatio();
        const QColor box = image.pixelColor((inside * dpr).toPoint());
        EXPECT_EQ(box.rgb(), dark ? QColor(0x12, 0x12, 0x12).rgb() : QColor(Qt::white).rgb()) << dark;
        QString error;
        EXPECT_FALSE(apptest::saveScreenshot(
                         view, dark ? QStringLiteral("toolkit_dark") : QStringLiteral("toolkit_light"), &error)
                         .isEmpty())
            << error.toStdString();
    }
}
