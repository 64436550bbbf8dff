#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickView>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/support/screenshot.h"

TEST(TextStylesScreenshot, SpecimenOfTheFortyFiveStyles) {
    QQuickView view;
    TavrinorMain::registerQmlModule(*view.engine());
    view.setSource(QUrl(QStringLiteral("qrc:/specimen/TextStylesSpecimen.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
    bool drawn = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] { drawn = true; });
    view.show();
    ASSERT_TRUE(test::waitUntil([&] { return drawn; }));
    QString error;
    EXPECT_FALSE(apptest::saveScreenshot(view, QStringLiteral("text_styles"), &error).isEmpty()) << error.toStdString();
}
