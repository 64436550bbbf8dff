#pragma once

#include "shared/service_locator.h"

namespace FeatureHooks {
// Registers BillingHook (FeatureBillingHook) and ProxyRenewalHook
// (FeatureProxyRenewalHook) as singletons: the first registrations of a run.
void registerHooks(ServiceLocator &locator);
}  // namespace FeatureHooks
