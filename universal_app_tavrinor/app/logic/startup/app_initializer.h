#pragma once

#include <QCoroTask>

#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/startup/local_storage_registration.h"

// The second half of the start-up: fills the service locator (data layer,
// domain layer, application layer), puts the stored server flavor in force,
// initialises billing and creates the directory service, whose construction
// starts loading the reference content. A failing step ends it there.
class AppInitializer {
public:
    static QCoro::Task<void> init(ServiceLocator &locator, DataLayerRegistration registerDataLayer);
};
