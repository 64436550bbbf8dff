/*
 * Checks that with the system flag set, LocaleStore follows the application palette: a light
 * window colour gives light mode, and a dark one switches to dark with one themeModeChanged
 * signal. The palette belongs to the whole application, so the test restores the original at the
 * end.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>

#include "universal_app_tavrinor/app/logic/locale/locale_fixture.h"
#include "universal_app_tavrinor/app/logic/locale/locale_store.h"

namespace {

// Only the Window role is changed; the rest of the current palette is kept.
void setPlatformWindowColour(const QColor &colour) {
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, colour);
    QGuiApplication::setPalette(palette);
}

TEST(LocaleStorePalette, WithTheSystemFlagTheThemeFollowsThePalettesLightness) {
    const QPalette original = QGuiApplication::palette();
    LocaleFixture fixture;
    fixture.store->isDarkMode = true;  // the system flag wins over it
    fixture.store->isSystemMode = true;
    setPlatformWindowColour(QColor(0xF0, 0xF0, 0xF0));
    LocaleStore store(fixture.service(QStringLiteral("en")), false);
    EXPECT_EQ(store.themeMode(), LocaleStore::ThemeMode::light);

    QSignalSpy changed(&store, &LocaleStore::themeModeChanged);
    setPlatformWindowColour(QColor(0x20, 0x20, 0x24));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(store.themeMode(), LocaleStore::ThemeMode::dark);
    EXPECT_TRUE(store.toolkitTheme()->isDark);
    // Restored so that later tests see the platform's own palette.
    QGuiApplication::setPalette(original);
}

}  // namespace
