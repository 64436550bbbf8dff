/*
 * Keeps the theme flags and the interface language in memory, read from and written through three
 * use cases; changed announces every update. Both reads are spawned from the constructor, so the
 * service starts with its defaults (English, not loading-complete) and updates as each read
 * finishes. The coroutines guard against the service being destroyed during an await.
 */
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"

#include <QLocale>
#include <QPointer>

#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/enums/app_enum_payloads.h"
#include "shared/service_locator.h"

QString LocaleService::systemLanguageCode() { return QLocale::languageToCode(QLocale::system().language()); }

LocaleService::UseCases LocaleService::UseCases::from(ServiceLocator &locator) {
    return {locator.get<FetchLocalizationUseCase>(), locator.get<UpdateLocalizationUseCase>(),
            locator.get<FetchIsDarkModeUseCase>()};
}

LocaleService::LocaleService(UseCases useCases, PlatformLanguage platformLanguage)
    : m_useCases(std::move(useCases)), m_platformLanguage(std::move(platformLanguage)) {
    spawn(fetchIsDarkMode());
    spawn(fetchLocalization());
}

QCoro::Task<void> LocaleService::fetchIsDarkMode() {
    QPointer<LocaleService> self(this);
    // Copied to a local before the await, so the use case stays alive even if the service, and
    // m_useCases with it, is destroyed meanwhile.
    const auto useCase = m_useCases.fetchIsDarkModeUseCase;
    auto reading = useCase->execute();
    const auto [isDarkMode, isSystemMode] = co_await std::move(reading);
    // After the await the object may be gone; the QPointer is then null and no member is touched.
    if (!self) co_return;
    m_isDarkMode = isDarkMode;
    m_isSystemMode = isSystemMode;
    emit changed();
}

QCoro::Task<void> LocaleService::fetchLocalization() {
    QPointer<LocaleService> self(this);
    const auto useCase = m_useCases.fetchLocalizationUseCase;
    auto reading = useCase->execute();
    const QString stored = co_await std::move(reading);
    if (!self) co_return;
    if (stored.isEmpty()) {
        // Nothing is stored yet. The platform's language is chosen, and changeLocalization applies
        // it and stores it, so the next run reads it back.
        const LocaleEnum platform = localeEnumFromLanguageCode(m_platformLanguage());
        spawn(changeLocalization(platform));
        co_return;  // applied by changeLocalization at once
    }
    apply(localeEnumFromLanguageCode(stored));
}

QCoro::Task<void> LocaleService::changeLocalization(LocaleEnum language) {
    // While loading, even a request equal to the default English goes through. For example, an
    // English platform on the first run still stores "en".
    if (!m_isLoadingLocale && language == m_selectedLanguage) co_return;
    apply(language);
    const auto useCase = m_useCases.updateLocalizationUseCase;
    auto storing = useCase->execute(payload(language).languageCode);
    co_await std::move(storing);
}

void LocaleService::apply(LocaleEnum language) {
    const QString code = payload(language).languageCode;
    // Returns early only once loading is over and neither language nor code differs. The first
    // apply always proceeds, clears the loading flag and emits changed.
    if (!m_isLoadingLocale && language == m_selectedLanguage && code == m_selectLocalization) return;
    m_selectLocalization = code;
    m_selectedLanguage = language;
    m_isLoadingLocale = false;
    emit changed();
}
