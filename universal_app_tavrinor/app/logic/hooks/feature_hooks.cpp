/*
 * Registers this program's billing and proxy-renewal hooks as locator singletons, each built
 * around the same locator it is registered in.
 */
#include "universal_app_tavrinor/app/logic/hooks/feature_hooks.h"

#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"

namespace FeatureHooks {

void registerHooks(ServiceLocator &locator) {
    locator.registerSingleton<BillingHook>(std::make_shared<FeatureBillingHook>(locator));
    locator.registerSingleton<ProxyRenewalHook>(std::make_shared<FeatureProxyRenewalHook>(locator));
}

}  // namespace FeatureHooks
