/*
 * Exposes the locale service's values to QML and derives a light or dark theme mode from the
 * stored flags and the platform palette. It re-emits the service's changed signal and recomputes
 * the mode each time. It also watches application events to recompute on palette changes.
 * themeModeChanged fires only when the derived mode actually differs. QML obtains the application
 * root's store rather than a new object.
 */
#include "universal_app_tavrinor/app/logic/locale/locale_store.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"

LocaleStore::ThemeMode LocaleStore::themeModeFor(bool isSystemMode, bool isDarkMode, bool platformIsLight) {
    // System mode follows the palette. With a light palette the result is light even when the dark
    // flag is true; without system mode, isDarkMode true gives dark.
    if (isSystemMode) return platformIsLight ? ThemeMode::light : ThemeMode::dark;
    return isDarkMode ? ThemeMode::dark : ThemeMode::light;
}

bool LocaleStore::platformIsLight() {
    // Qt 6.4 has no colour-scheme hint; the palette is what the platform gives.
    // The application never sets its own palette, so this stays the platform's.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return true;
    // Lightness runs from 0 to 255, and 128 or more counts as light. For example, a window colour
    // of lightness 128 is light and 127 is dark.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Window).lightness() >= 128;
}

ToolkitTheme *LocaleStore::toolkitThemeFor(ThemeMode mode) {
    const AppTheme &theme = AppTheme::getTheme();
    return mode == ThemeMode::dark ? theme.darkToolkitTheme() : theme.lightToolkitTheme();
}

LocaleStore::LocaleStore(std::shared_ptr<LocaleService> localeService, bool isPhone)
    : m_localeService(std::move(localeService)), m_isPhone(isPhone) {
    // The plain values are announced before the mode is recomputed, so their bindings update
    // first.
    connect(m_localeService.get(), &LocaleService::changed, this, [this] {
        emit changed();
        updateThemeMode();
    });
    // Filtering is on the application object; eventFilter reacts only to its palette change.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    // The service's reads may still be pending. A mode derived from its defaults is corrected at
    // the next changed.
    m_themeMode = themeModeFor(isSystemMode(), isDarkMode(), platformIsLight());
}

LocaleStore::~LocaleStore() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

// Every engine receives the root's existing store, so QML and C++ share one instance.
LocaleStore *LocaleStore::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).localeStore(); }

void LocaleStore::changeLocalization(AppEnums::LocaleEnum language) {
    // Fire-and-forget: the outcome of storing the language is not observed here.
    spawn(m_localeService->changeLocalization(language));
}

QString LocaleStore::toString() const {
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringList{
        QStringLiteral("isDarkMode: ") + flag(isDarkMode()),
        QStringLiteral("isSystemMode: ") + flag(isSystemMode()),
        QStringLiteral("selectLocalization: ") + selectLocalization(),
        QStringLiteral("selectedLanguage: ") + appEnumText(selectedLanguage()),
        QStringLiteral("isLoadingLocale: ") + flag(isLoadingLocale()),
    }
        .join(QStringLiteral(",\n"));
}

bool LocaleStore::eventFilter(QObject *watched, QEvent *event) {
    // The base result is returned, so the event is never consumed and still reaches its receivers.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange) updateThemeMode();
    return QObject::eventFilter(watched, event);
}

void LocaleStore::updateThemeMode() {
    const ThemeMode mode = themeModeFor(isSystemMode(), isDarkMode(), platformIsLight());
    if (mode == m_themeMode) return;
    m_themeMode = mode;
    emit themeModeChanged();
}
