#pragma once

#include <QCoroTask>

#include "data/core_app_module.h"
#include "shared/service_locator.h"

namespace DataInjection {

// Registers the data layer in the service locator: opens the preference store
// and then the local database (both awaited here; a failure of either fails
// the registration, a database that cannot be opened with an error naming
// its file), then registers everything else to be created on first lookup:
// the shared base-URL switcher, preferences and database facade, the REST
// clients (each with its own pair of token interceptors), endpoint sets, data
// sources ("remote" and "mock" where an interface has both) and
// repositories. The first lookup of a repository creates its whole chain and
// its mock source(s); nothing is sent until an operation is called. Run it
// once, before the domain registration; the locator must outlive the
// registrations.
QCoro::Task<void> configureInjection(ServiceLocator &locator = serviceLocator(), DataStorageLocation location = {});

}  // namespace DataInjection
