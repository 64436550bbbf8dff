#pragma once

#include "shared/service_locator.h"

// The application layer's registrations. Nothing is built while registering:
// services are lazy singletons, created at their first lookup.
namespace AppInjection {

// VerifyDevPasswordUseCase (one shared instance holding the build's
// developer-panel digest), then initApp.
void configureInjection(ServiceLocator &locator);

// In this order: NotificationService, LocalizationService,
// VersionCheckService, AppUseCases (a factory: a new bundle per lookup),
// VpnTrafficService, SessionService, ProxyService, OrdersService,
// SettingsService, TicketsService, DirectoryService, ServerHealthService,
// AuthService, LocaleService, MainService, DebugService, AppLifecycle.
void initApp(ServiceLocator &locator);

}  // namespace AppInjection
