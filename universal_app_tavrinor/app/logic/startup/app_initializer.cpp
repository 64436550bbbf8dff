/*
 * Runs the second half of the start-up in a fixed order: the environment constants, the caller's
 * data-layer registration (awaited), then the domain and application registrations, which build on
 * what the data layer registered.
 */
#include "universal_app_tavrinor/app/logic/startup/app_initializer.h"

#include "domain/domain_injection.h"
#include "shared/env_constants.h"
#include "universal_app_tavrinor/app/logic/debug/debug_service.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"

// An exception from any awaited step leaves the task there, so no later step runs. The last lookup
// discards its result; it is there to construct the directory service.
QCoro::Task<void> AppInitializer::init(ServiceLocator &locator, DataLayerRegistration registerDataLayer) {
    EnvConstants::init();
    auto dataLayer = registerDataLayer(locator);
    co_await std::move(dataLayer);
    DomainInjection::configureInjection(locator);
    AppInjection::configureInjection(locator);
    locator.get<DebugService>()->fetchServerFlavor();
    auto billing = locator.get<BillingHook>()->initialize();
    co_await std::move(billing);
    locator.get<DirectoryService>();
}
