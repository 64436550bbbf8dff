/*
 * Tests LocaleService and LocaleStore over the fake preference store. It covers which language is
 * chosen from the stored code or the platform, and when that choice is written back. It also
 * covers what the service reports while the first read is pending, and that re-picking the current
 * language does nothing. Two more checks are that catalogues are shared objects, and how the
 * system flag, the dark flag and the platform's lightness choose the theme mode and the toolkit
 * theme.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "support/test_support.h"
#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "universal_app_tavrinor/app/logic/locale/locale_fixture.h"
#include "universal_app_tavrinor/app/logic/locale/locale_store.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"

namespace {

using namespace std::chrono_literals;

// Inheriting the fixture gives each test its own locator, its store and service().
class LocaleServiceTest : public ::testing::Test, public LocaleFixture {};

TEST_F(LocaleServiceTest, TheStoredLanguageOrThePlatformsIsAppliedAndStored) {
    struct Case {
        const char *name;
        QString stored;
        QString platform;
        LocaleEnum expected;
        QString storedAfter;
        int updates;
    };
    // Only ru and en come from the platform: de or C falls back to English, which is then stored
    // with one update. A stored code is never rewritten: "xx" gives English but stays "xx", and
    // "RU" matches Russian but is kept in capitals, with zero updates in both cases.
    const QList<Case> cases{
        {"first run on a Russian system", "", "ru", LocaleEnum::ru, "ru", 1},
        {"first run on a German system", "", "de", LocaleEnum::en, "en", 1},
        {"first run on an unknown platform", "", "C", LocaleEnum::en, "en", 1},
        {"stored en wins over a Russian system", "en", "ru", LocaleEnum::en, "en", 0},
        {"stored ru wins over an English system", "ru", "en", LocaleEnum::ru, "ru", 0},
        {"a hand-edited code gives English and is kept", "xx", "ru", LocaleEnum::en, "xx", 0},
        {"a stored code in capitals", "RU", "en", LocaleEnum::ru, "RU", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case, so the stored language and the update count start fresh.
        LocaleFixture fixture;
        fixture.store->language = c.stored;
        const auto service = fixture.service(c.platform);
        // Start-up awaits the language once more before the first frame.
        test::await(service->fetchLocalization());
        EXPECT_EQ(service->selectedLanguage(), c.expected);
        // selectLocalization reports the language code from the payload of the expected enum
        // value.
        EXPECT_EQ(service->selectLocalization(), payload(c.expected).languageCode);
        EXPECT_FALSE(service->isLoadingLocale());
        EXPECT_EQ(fixture.store->language, c.storedAfter);
        EXPECT_EQ(fixture.store->updates, c.updates);
    }
}

TEST_F(LocaleServiceTest, BeforeTheFirstLanguageNothingIsAppliedAndTheTextsAreEnglish) {
    store->language = QStringLiteral("ru");
    store->isDarkMode = false;
    store->isSystemMode = true;
    // The delay keeps the first read pending, so the state before it can be observed.
    store->readDelay = 20ms;
    const auto service = this->service(QStringLiteral("ru"));
    LocalizationService localization(service);
    EXPECT_TRUE(service->isLoadingLocale());
    // While loading, selectLocalization already gives "ru" but selectedLanguage is still English,
    // so the texts stay English.
    EXPECT_EQ(service->selectLocalization(), QStringLiteral("ru"));
    EXPECT_EQ(service->selectedLanguage(), LocaleEnum::en);
    EXPECT_FALSE(service->isSystemMode());
    EXPECT_EQ(localization.current().localeName(), QStringLiteral("en"));

    // Polls until both the language and the system flag from the store have been applied.
    ASSERT_TRUE(test::waitUntil([&] { return !service->isLoadingLocale() && service->isSystemMode(); }));
    EXPECT_EQ(service->selectedLanguage(), LocaleEnum::ru);
    EXPECT_FALSE(service->isDarkMode());
    EXPECT_EQ(localization.current().localeName(), QStringLiteral("ru"));
}

TEST_F(LocaleServiceTest, PickingTheCurrentLanguageChangesAndStoresNothing) {
    store->language = QStringLiteral("ru");
    const auto service = this->service(QStringLiteral("en"));
    ASSERT_EQ(service->selectedLanguage(), LocaleEnum::ru);
    QSignalSpy changed(service.get(), &LocaleService::changed);

    test::await(service->changeLocalization(LocaleEnum::ru));
    // Picking the language already selected emits no change and writes nothing.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(store->updates, 0);

    test::await(service->changeLocalization(LocaleEnum::en));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store->updates, 1);
    EXPECT_EQ(store->language, QStringLiteral("en"));
    EXPECT_EQ(service->selectLocalization(), QStringLiteral("en"));
}

TEST_F(LocaleServiceTest, AStoreKeepsItsCatalogueWhileCurrentFollowsAtOnce) {
    store->language = QStringLiteral("en");
    const auto service = this->service(QStringLiteral("en"));
    LocalizationService localization(service);
    // What a store does when it is created: it keeps the catalogue of the moment.
    const AppLocalizations &kept = localization.current();

    test::await(service->changeLocalization(LocaleEnum::ru));
    EXPECT_EQ(kept.statusProxyDeleted(), QStringLiteral("Deleted"));
    EXPECT_EQ(localization.current().statusProxyDeleted(), QStringLiteral("Удалённые"));
    // localizationsOf returns the shared catalogue object itself.
    EXPECT_EQ(&localizationsOf(LocaleEnum::en), &AppLocalizations::english());
}

TEST_F(LocaleServiceTest, TheStoreShowsTheServicesValuesAndActsThroughIt) {
    store->language = QStringLiteral("ru");
    store->isDarkMode = true;
    const auto service = this->service(QStringLiteral("en"));
    LocaleStore localeStore(service, false);
    // Each field prints as "name: value" on its own line, with the fields joined by ",\n" and the
    // enum printed as "LocaleEnum.ru".
    EXPECT_EQ(localeStore.toString(), QStringLiteral("isDarkMode: true,\nisSystemMode: false,\nselectLocalization: "
                                                     "ru,\nselectedLanguage: LocaleEnum.ru,\nisLoadingLocale: false"));
    EXPECT_EQ(localeStore.themeMode(), LocaleStore::ThemeMode::dark);
    EXPECT_EQ(localeStore.toolkitTheme(), AppTheme::getTheme().darkToolkitTheme());

    QSignalSpy changed(&localeStore, &LocaleStore::changed);
    // Not awaited: the test expects the signal, the new language and the stored code all to be in
    // place when the call returns.
    localeStore.changeLocalization(LocaleEnum::en);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(localeStore.selectedLanguage(), LocaleEnum::en);
    EXPECT_EQ(store->language, QStringLiteral("en"));
}

// With the system flag off, the dark flag decides. With it on, only the platform decides: (true,
// true, true) gives light even though the dark flag is set.
TEST(ThemeMode, TheSystemFlagLetsThePlatformDecide) {
    using Mode = LocaleStore::ThemeMode;
    // (system flag, dark flag, platform is light) → mode
    const QList<std::tuple<bool, bool, bool, Mode>> cases{
        {false, false, true, Mode::light}, {false, false, false, Mode::light}, {false, true, true, Mode::dark},
        {false, true, false, Mode::dark},  {true, false, true, Mode::light},   {true, true, true, Mode::light},
        {true, false, false, Mode::dark},  {true, true, false, Mode::dark},
    };
    for (const auto &[system, dark, light, expected] : cases)
        EXPECT_EQ(LocaleStore::themeModeFor(system, dark, light), expected) << system << dark << light;
}

// The stored flags (and with the system flag the platform) choose the
// toolkit theme the root installs.
TEST(ThemeMode, TheFlagsChooseTheLightOrTheDarkToolkitTheme) {
    const AppTheme &theme = AppTheme::getTheme();
    // (system flag, dark flag, platform is light) → toolkit theme
    const QList<std::tuple<bool, bool, bool, ToolkitTheme *>> cases{
        {false, false, true, theme.lightToolkitTheme()}, {false, true, true, theme.darkToolkitTheme()},
        {false, true, false, theme.darkToolkitTheme()},  {true, true, true, theme.lightToolkitTheme()},
        {true, false, false, theme.darkToolkitTheme()},  {false, false, false, theme.lightToolkitTheme()},
    };
    for (const auto &[system, dark, light, expected] : cases) {
        // The mode is chosen first, then mapped to the toolkit theme, whose isDark must match.
        ToolkitTheme *chosen = LocaleStore::toolkitThemeFor(LocaleStore::themeModeFor(system, dark, light));
        EXPECT_EQ(chosen, expected) << system << dark << light;
        EXPECT_EQ(chosen->isDark, expected == theme.darkToolkitTheme());
    }
}

}  // namespace
