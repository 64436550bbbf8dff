/*
 * Saves screenshots of the settings and profile panels, their sheets and the password page inside
 * the main window frame. Each picture builds fresh fake sidebar, settings and balance stores on
 * the stack. It passes them to the gallery QML together with the panel, page, overlay and error
 * choice. Afterwards it closes every overlay and resets the language to English, so the next
 * picture starts clean. The language is switched on the locator's LocaleService and awaited before
 * anything is built.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "../common_widgets/fake_sidebar_stores.h"
#include "fake_settings_stores.h"
#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/logic/startup/tavrinor_main.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/support/fake_app_locator.h"
#include "universal_app_tavrinor/support/gallery.h"

namespace {

struct Picture {
    const char *name;
    bool guest;
    const char *panel;  // "settings" or "profile"
    const char *page;   // "", "account" or "password"
    // Empty means no sheet or dialog. The values the pictures use are logOut, deletion and
    // emailSent.
    const char *overlay = "";
    bool passwordErrors = false;
    LocaleEnum language = LocaleEnum::en;
};

void setLanguage(LocaleEnum language) {
    // test::await holds take until the change finishes, so the stores and view built next see the
    // chosen language.
    test::await(apptest::fakeAppLocator().get<LocaleService>()->changeLocalization(language));
}

// The panel in the main window's frame over fake stores.
void take(const Picture &picture) {
    AppPlatformConfig::init();
    setLanguage(picture.language);
    FakeSidebarStores stores;
    stores.setGuest(picture.guest);
    const bool settings = QLatin1String(picture.panel) == QLatin1String("settings");
    stores.setSelectedTab(settings ? 6 : 5);
    FakeSettingsStore settingsStore;
    // The settings fake needs the guest flag as well, because its fakeBlocks reads that flag.
    settingsStore.setFakeGuest(picture.guest);
    // setProperty goes through the MEMBER property, so fakeChanged fires just as it would on a QML
    // write. The profile panel opens on the account entry, and settings pictures keep the fake's
    // default selection.
    if (!settings) settingsStore.setProperty("selectedPersonalBlock", int(PersonalDesktopSettings::account));
    FakeBalanceStore balanceStore;
    // The value goes to the fake's own balance property, the one QML reads.
    balanceStore.setProperty("balance", 12.5);
    apptest::GalleryView view;
    TavrinorMain::registerQmlModule(*view.engine());
    AppRoot::Options options;
    options.locator = &apptest::fakeAppLocator();
    new AppRoot(*view.engine(), options);  // a child of the engine
    ASSERT_TRUE(apptest::showPage(view, QUrl(QStringLiteral("qrc:/gallery/SettingsGallery.qml")),
                                  {{QStringLiteral("stores"), QVariant::fromValue<QObject *>(&stores)},
                                   {QStringLiteral("settingsStore"), QVariant::fromValue<QObject *>(&settingsStore)},
                                   {QStringLiteral("balanceStore"), QVariant::fromValue<QObject *>(&balanceStore)},
                                   {QStringLiteral("panel"), QString::fromLatin1(picture.panel)},
                                   {QStringLiteral("page"), QString::fromLatin1(picture.page)},
                                   {QStringLiteral("overlay"), QString::fromLatin1(picture.overlay)},
                                   {QStringLiteral("passwordErrors"), picture.passwordErrors}}));
    // Sheets slide in and glass panels paint over the first frames.
    apptest::savePicture(view, QString::fromLatin1(picture.name), {.settleMs = 800});
    // Overlays are held by the locator's NavigationService, which outlives the view, so they are
    // closed one at a time until none is left.
    NavigationService &navigation = *apptest::fakeAppLocator().get<NavigationService>();
    while (!navigation.overlays().isEmpty()) navigation.closeTopOverlay();
    setLanguage(LocaleEnum::en);
}

TEST(SettingsScreenshots, PanelsPagesSheetsAndTheDialog) {
    // Initializers are positional: name, guest, panel, page, then overlay, password errors and
    // language. The Russian pictures must spell out the defaults that come before the language.
    const Picture pictures[] = {
        {"settings_panel", false, "settings", ""},
        {"settings_panel_guest", true, "settings", ""},
        {"profile_panel_account", false, "profile", "account"},
        {"profile_log_out_sheet", false, "profile", "", "logOut"},
        {"profile_deletion_sheet", false, "profile", "", "deletion"},
        {"profile_deletion_email_sent", false, "profile", "", "emailSent"},
        {"password_errors", false, "profile", "password", "", true},
        {"profile_password_ru", false, "profile", "password", "", true, LocaleEnum::ru},
        {"settings_panel_ru", false, "settings", "", "", false, LocaleEnum::ru},
    };
    for (const Picture &picture : pictures) {
        SCOPED_TRACE(picture.name);
        take(picture);
    }
}

}  // namespace
