#pragma once

#include <QCoroTask>

#include "shared/service_locator.h"

// The billing package's registrations in the service locator: both REST
// clients, endpoint sets and data sources and both repositories as lazy
// singletons, the thirteen use cases and their BillingUseCases bundle as
// factories. Registering creates nothing; the first lookup of a billing object
// creates the chain below it, which needs the data layer's
// AccessTokenInterceptor, UpdateTokenInterceptor and ApiBaseUrlSwitcher (a
// lookup before they exist fails with the locator's error). The locator must
// outlive the registrations.
namespace BillingInjection {
void configureInjection(ServiceLocator &locator = serviceLocator());
}  // namespace BillingInjection

// The application's billing hook awaits this once during start-up, after the
// data, domain and application registrations and the stored server flavor.
QCoro::Task<void> configureBillingInjection(ServiceLocator &locator = serviceLocator());
