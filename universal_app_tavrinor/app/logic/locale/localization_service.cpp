/*
 * Maps a language to its text catalogue: ru gives Russian and any other value English. It also
 * gives code outside screens the catalogue of the locale service's current language, looked up
 * afresh on each current() call.
 */
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"

#include "universal_app_tavrinor/app/logic/locale/locale_service.h"

const AppLocalizations &localizationsOf(LocaleEnum language) {
    return language == LocaleEnum::ru ? AppLocalizations::russian() : AppLocalizations::english();
}

LocalizationService::LocalizationService(std::shared_ptr<LocaleService> localeService)
    : m_localeService(std::move(localeService)) {}

const AppLocalizations &LocalizationService::current() const {
    // The service's language is English until the first one is applied.
    return localizationsOf(m_localeService->selectedLanguage());
}
