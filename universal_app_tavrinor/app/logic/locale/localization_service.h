#pragma once

#include <memory>

#include "universal_app_tavrinor/app/logic/enums/app_enums.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

class LocaleService;

// The catalogue of a language.
const AppLocalizations &localizationsOf(LocaleEnum language);

// The texts of the current language for code that is not part of a screen
// (the request handler's messages, the connection messages). It follows the
// locale service at once, and answers English before the first language is
// applied. Whoever keeps the returned catalogue keeps that language: a store
// keeps the texts of the moment it was created.
class LocalizationService {
public:
    explicit LocalizationService(std::shared_ptr<LocaleService> localeService);

    const AppLocalizations &current() const;

private:
    std::shared_ptr<LocaleService> m_localeService;
};
