/*
 * Declares the country-list and content use cases over DirectoryRepository.
 */
#pragma once

#include "domain/repositories/directory_repository.h"
#include "domain/forwarding_use_case.h"

TAVRINOR_FORWARDING_USE_CASE(FetchCountriesUseCase, &DirectoryRepository::fetchCountries)
TAVRINOR_FORWARDING_USE_CASE(FetchContentUseCase, &DirectoryRepository::fetchContent)
