#pragma once

#include <memory>

#include "shared/service_locator.h"

// Registers each use case as a factory (a new use case on every lookup) built
// from the Repository registered in the locator, looked up when the use case
// is built. The locator must outlive the registrations.
template <typename Repository, typename... UseCases>
void registerUseCaseFactories(ServiceLocator &locator) {
    (locator.registerFactory<UseCases>([&locator] { return std::make_shared<UseCases>(locator.get<Repository>()); }),
     ...);
}
