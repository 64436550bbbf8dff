/*
 * Saves one screenshot per settings sub-page, each in a fresh gallery view over the full app root
 * on the run's fake locator. A Picture names the file and the page. It also carries the language,
 * the store values, the access-IP and tag lists and the tag name, which the gallery QML receives
 * as properties. The FAQ entries are written to the locator's directory service instead, once the
 * directory has finished loading. Each picture switches to its own language first and back to
 * English at the end.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "fake_settings_page_store.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/directory/directory_store.h"
#include "universal_app_tavrinor/app/logic/locale/locale_store.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

struct Picture {
    const char *name;
    const char *page;
    // Fields after page default to English and empty values, so a short initializer such as
    // {"settings_faq_open_entry", "faq"} gives a page with nothing set.
    LocaleEnum language = LocaleEnum::en;
    QVariantMap storeValues{};
    QVariantList accessIps{};
    QVariantList tags{};
    QString tagName{};
};

QVariantList addresses() {
    QVariantList entries;
    // Ten entries with ids 1 to 10 in list order. The last value is markup text, not an address.
    const char *values[] = {"203.0.113.*", "198.51.100.24", "192.0.2.*",      "203.0.113.57", "198.51.100.*",
                            "192.0.2.200", "203.0.113.8",   "198.51.100.130", "192.0.2.17",   "<i>x</i>"};
    qint64 id = 1;
    for (const char *value : values)
        entries.append(
            QVariantMap{{QStringLiteral("id"), id++}, {QStringLiteral("value"), QString::fromLatin1(value)}});
    return entries;
}

QVariantList someTags() {
    QVariantList entries;
    // These names pass through tagsColorFromColor in the fake store. A name it does not know would
    // come out blue.
    const std::pair<const char *, const char *> values[] = {{"home", "green"}, {"work", "blue"},    {"scraping", "red"},
                                                            {"ads", "orange"}, {"backup", "green"}, {"mobile", "red"}};
    qint64 id = 1;
    for (const auto &[value, color] : values)
        entries.append(QVariantMap{{QStringLiteral("id"), id++},
                                   {QStringLiteral("value"), QString::fromLatin1(value)},
                                   {QStringLiteral("color"), QString::fromLatin1(color)}});
    return entries;
}

// The answers hold HTML markup, so the opened entry in the faq picture shows formatted text.
const QList<FAQModel> kFaq{
    {.id = 1,
     .titleQustion = QStringLiteral("How do I pay for a proxy?"),
     .titleAnswer = QStringLiteral("<p>Top up your balance by card, then buy the proxy on the <b>Buy</b> tab.</p>")},
    {.id = 2,
     .titleQustion = QStringLiteral("How long does a proxy take to start?"),
     .titleAnswer = QStringLiteral("<p>Within a minute.</p>")},
    {.id = 3,
     .titleQustion = QStringLiteral("Can I change the IP address?"),
     .titleAnswer = QStringLiteral("<p>Write to support.</p>")},
};

void take(const Picture &picture) {
    AppPlatformConfig::init();
    apptest::GalleryView view;
    TavrinorMain::registerQmlModule(*view.engine());
    AppRoot::Options options;
    options.locator = &apptest::fakeAppLocator();
    // No delete is needed: the view owns the engine, and the engine takes the root down when take
    // returns.
    auto *root = new AppRoot(*view.engine(), options);  // a child of the engine
    root->localeStore()->changeLocalization(picture.language);
    DirectoryStore *directory = root->directoryStore();
    // The FAQ is set only after the directory load ends, so the list below is the last one written
    // before the page opens. An ASSERT in this void helper returns from take only, and the test's
    // loop goes on to the next picture.
    ASSERT_TRUE(test::waitUntil([&] { return !directory->isLoadingDirectory(); }));
    options.locator->get<DirectoryService>()->faqList().setItems(kFaq);
    ASSERT_TRUE(apptest::showPage(view, QUrl(QStringLiteral("qrc:/gallery/SettingsPagesGallery.qml")),
                                  {{QStringLiteral("page"), QString::fromLatin1(picture.page)},
                                   {QStringLiteral("storeValues"), picture.storeValues},
                                   {QStringLiteral("accessIps"), picture.accessIps},
                                   {QStringLiteral("tags"), picture.tags},
                                   {QStringLiteral("tagName"), picture.tagName}}));
    if (QString::fromLatin1(picture.page) == QLatin1String("faq")) {
        // The first entry opened, as a tap on its question opens it.
        QQuickItem *cell = nullptr;
        // shownItem is polled until it finds the cell, since the list may not have made it by the
        // time showPage returns. The wait is capped at the first-frame timeout.
        ASSERT_TRUE(
            test::waitUntil([&] { return (cell = apptest::shownItem(view, QStringLiteral("faqCell"))) != nullptr; },
                            test::kFirstFrameTimeoutMs));
        cell->setProperty("collapsed", false);
    }
    // The glass and the flags paint over the first frames.
    apptest::savePicture(view, QString::fromLatin1(picture.name), {.settleMs = 600});
    // Switches back to English before the view and root are destroyed, so a Russian picture does
    // not leave Russian selected.
    root->localeStore()->changeLocalization(LocaleEnum::en);
}

TEST(SettingsPagesScreenshots, EveryPage) {
    // The colour goes in as the enum's int, the form setValues turns back into a TagsColor.
    const QVariantMap red{{QStringLiteral("tagColorSelected"), int(TagsColor::red)}};
    // Initializers are positional: name, page, language, store values, access IPs, tags, tag name.
    // The tags picture passes an empty IP list to reach its tag fields.
    const Picture pictures[] = {
        {"settings_allowed_ips", "accessIp", LocaleEnum::en, {}, addresses()},
        {"settings_allowed_ips_ru", "accessIp", LocaleEnum::ru, {}, addresses()},
        {"settings_allowed_ips_loading", "accessIp", LocaleEnum::en, {{QStringLiteral("isInitUser"), true}}},
        {"settings_allowed_ips_next_page",
         "accessIp",
         LocaleEnum::en,
         {{QStringLiteral("isLoadingPaginationAccessip"), true}, {QStringLiteral("isLoadingAddIP"), true}},
         addresses()},
        {"settings_tags_picker", "tags", LocaleEnum::en, red, {}, someTags(), QStringLiteral("proxies for ads")},
        {"settings_proxy_type", "type", LocaleEnum::en, {{QStringLiteral("typeProxy"), int(TypeProxyEnum::socks)}}},
        {"settings_notifications", "notifications", LocaleEnum::en, {{QStringLiteral("flagPushNotification"), true}}},
        {"settings_language_en", "language"},
        {"settings_language_ru", "language", LocaleEnum::ru},
        {"settings_faq_open_entry", "faq"},
        {"settings_feedback", "feedback"},
        {"settings_feedback_subject_menu", "subjectMenu"},
    };
    for (const Picture &picture : pictures) {
        // SCOPED_TRACE adds the picture's name to any failure reported inside take.
        SCOPED_TRACE(picture.name);
        take(picture);
    }
}

}  // namespace
