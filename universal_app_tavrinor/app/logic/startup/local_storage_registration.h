#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

#include "shared/service_locator.h"

// The data layer's part of the start-up: registers what the domain layer's
// use cases are built from. A step of its own so tests run the sequence over
// fakes.
using DataLayerRegistration = std::function<QCoro::Task<void>(ServiceLocator &)>;

namespace LocalStorageRegistration {
// Opens the preference store and the local database (in the application data
// directory) and registers them as AppPreferences and AppDatabase singletons.
// A database that cannot be opened throws.
QCoro::Task<void> configureInjection(ServiceLocator &locator);
}  // namespace LocalStorageRegistration
