#pragma once

#include "domain/domain_injection.h"
#include "domain/fakes/fake_repository_registration.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"

namespace apptest {

// `locator` filled as a run fills it: the features' hooks and the
// application's registrations, over the in-memory fake repositories.
inline void registerAsARun(ServiceLocator &locator) {
    FeatureHooks::registerHooks(locator);
    DomainFakes::registerFakeRepositories(locator);
    DomainInjection::configureInjection(locator);
    AppInjection::configureInjection(locator);
}

}  // namespace apptest
