#pragma once

#include "shared/service_locator.h"

namespace DomainInjection {

// Registers every use case of the backend and local operations as a factory
// (a new use case on each lookup) built from the repositories that the data
// layer registered; run it after the data-layer registration and before any
// use case is looked up. A lookup fails with the locator's error while a
// repository it needs is not registered. Not registered here: the developer
// panel's password check (the application holds one constant instance) and
// the billing use cases (the billing registration adds them).
void configureInjection(ServiceLocator &locator = serviceLocator());

}  // namespace DomainInjection
