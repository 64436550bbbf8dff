/*
 * Renders each page of the form gallery in a parameterised test and saves a picture of it under
 * the page's name. The page receives a list of TextFieldState objects holding sample texts. The
 * QML module, the platform config and an AppRoot using the fake locator are all set up before
 * showPage loads the page.
 */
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
#include "universal_app_tavrinor/support/gallery.h"

namespace {

class FormScreenshots : public testing::TestWithParam<const char *> {};

TEST_P(FormScreenshots, Page) {
    apptest::GalleryView view;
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
        // Each state is parented to the view, so it is deleted together with it.
        auto *state = new TextFieldState(&view);
        state->setText(text);
        fields.append(QVariant::fromValue<QObject *>(state));
    }
    TavrinorMain::registerQmlModule(*view.engine());
    AppPlatformConfig::init();
    AppRoot::Options options;
    options.locator = &apptest::fakeAppLocator();
    new AppRoot(*view.engine(), options);  // a child of the engine
    ASSERT_TRUE(apptest::showPage(
        view, QUrl(QStringLiteral("qrc:/forms/FormGallery.qml")),
        {{QStringLiteral("page"), QString::fromLatin1(GetParam())}, {QStringLiteral("fields"), fields}}));
    apptest::savePicture(view, QString::fromLatin1(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Gallery, FormScreenshots,
                         testing::Values("fields", "search", "filterRow", "countrySheet", "calendar"));

}  // namespace
