#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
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

class FormScreenshots : public testing::TestWithParam<const char *> {};

TEST_P(FormScreenshots, Page) {
    QQuickView view;
    // The texts a store would hold: normal, with an error, a password, a
    // message with its counter, disabled, an empty and a filled search.
    const QStringList texts = {QStringLiteral("anna@example.com"),
                               QStringLiteral("anna@example"),
                               QStringLiteral("secret-password"),
                               QStringLiteral("The proxy in Frankfurt drops the connection every few minutes "
                                              "since this morning."),
                               QStringLiteral("Fixed value"),
                               QString(),
                               QStringLiteral("Frankfurt")};
    QVariantList fields;
    for (const QString &text : texts) {
        auto *state = new TextFieldState(&view);
        state->setText(text);
        fields.append(QVariant::fromValue<QObject *>(state));
    }
    TavrinorMain::registerQmlModule(*view.engine());
    AppPlatformConfig::init();
    AppRoot::Options options;
    options.locator = &apptest::fakeAppLocator();
    new AppRoot(*view.engine(), options);  // a child of the engine
    view.setInitialProperties(
        {{QStringLiteral("page"), QString::fromLatin1(GetParam())}, {QStringLiteral("fields"), fields}});
    view.setSource(QUrl(QStringLiteral("qrc:/forms/FormGallery.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
    int frames = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] { ++frames; });
    view.show();
    EXPECT_TRUE(test::waitUntil([&] { return frames >= 1; }, test::kFirstFrameTimeoutMs));
    EXPECT_TRUE(test::waitUntil([&] { return !imagesLoading(view.contentItem()); }));
    test::waitUntil([] { return false; }, 300);
    QString error;
    EXPECT_FALSE(apptest::saveScreenshot(view.grabWindow(), QString::fromLatin1(GetParam()), &error).isEmpty())
        << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Gallery, FormScreenshots,
                         testing::Values("fields", "search", "filterRow", "countrySheet", "calendar"));

}  // namespace
