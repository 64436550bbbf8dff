#pragma once

#include <memory>

#include "domain/repositories/locale_repository.h"
#include "domain/forwarding_use_case.h"

TAVRINOR_FORWARDING_USE_CASE(FetchLocalizationUseCase, &LocaleRepository::fetchLocalization)
TAVRINOR_FORWARDING_USE_CASE(UpdateLocalizationUseCase, &LocaleRepository::updateLocalization)
TAVRINOR_FORWARDING_USE_CASE(FetchIsDarkModeUseCase, &LocaleRepository::fetchIsDarkMode)

// Registered for the application's bundle of use cases; it has no operation
// (nothing writes the theme flags) and keeps no repository.
class UpdateIsDarkModeUseCase {
public:
    explicit UpdateIsDarkModeUseCase(const std::shared_ptr<LocaleRepository> & /*repository*/) {}
};
