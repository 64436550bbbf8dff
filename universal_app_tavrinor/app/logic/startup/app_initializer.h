#pragma once

#include <QCoroTask>
#include <functional>

#include "shared/service_locator.h"

// The data layer's part of the start-up (DataInjection::configureInjection in
// the program): opens the preference store and the local database and
// registers what the domain layer's use cases are built from. A step of its
// own so tests run the sequence over fakes.
using DataLayerRegistration = std::function<QCoro::Task<void>(ServiceLocator &)>;

// The second half of the start-up: fills the service locator (data layer,
// domain layer, application layer), puts the stored server flavor in force,
// initialises billing and creates the directory service, whose construction
// starts loading the reference content. A failing step ends it there.
class AppInitializer {
public:
    static QCoro::Task<void> init(ServiceLocator &locator, DataLayerRegistration registerDataLayer);
};
