#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"

QCoro::Task<void> FeatureBillingHook::initialize() { co_return; }
