/*
 * Registers the application layer's services with the locator. Each registration stores a lambda,
 * and nothing is constructed until the first lookup. Most services take an AppUseCases bundle,
 * which is registered as a factory so that each lookup builds a new one. A few services take
 * narrower UseCases structs built straight from the locator. Lambdas capture the locator by
 * reference, so it must outlive every first lookup. Dependencies are resolved inside the lambdas,
 * so each one only has to be registered before the service that needs it is first looked up.
 */
#include "universal_app_tavrinor/app/logic/injection/app_injection.h"

#include "domain/use_cases/debug_use_cases.h"
#include "universal_app_tavrinor/app/logic/auth/auth_service.h"
#include "universal_app_tavrinor/app/logic/debug/debug_service.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/hooks/proxy_renewal_hook.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/main/app_lifecycle.h"
#include "universal_app_tavrinor/app/logic/notifications/desktop_notifications.h"
#include "universal_app_tavrinor/app/logic/notifications/notification_service.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/platform/clipboard.h"
#include "universal_app_tavrinor/app/logic/platform/external_url_opener.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/server_health_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"
#include "universal_app_tavrinor/app/logic/tickets/tickets_service.h"
#include "universal_app_tavrinor/app/logic/version_check/version_check_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/panel_navigator.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/proxy/vpn_traffic_service.h"

namespace AppInjection {

namespace {
// For types built with no arguments; the instance is made at the first lookup.
template <typename T>
void lazySingleton(ServiceLocator &locator) {
    locator.registerLazySingleton<T>([] { return std::make_shared<T>(); });
}

// A service built from its own bundle of use cases.
template <typename T>
void serviceWithUseCases(ServiceLocator &locator) {
    // The bundle is fetched when the service is created. Because AppUseCases is a factory, each
    // service built this way receives its own bundle.
    locator.registerLazySingleton<T>([&locator] { return std::make_shared<T>(locator.get<AppUseCases>()); });
}

// The host's URL opener when the program registered one; Qt's otherwise.
std::shared_ptr<ExternalUrlOpener> urlOpener(ServiceLocator &locator) {
    // Checked at MainService's first lookup, not at registration, so a host opener registered
    // after initApp is still used if it comes before that lookup.
    if (locator.isRegistered<ExternalUrlOpener>()) return locator.get<ExternalUrlOpener>();
    return std::make_shared<SystemUrlOpener>();
}
}  // namespace

void configureInjection(ServiceLocator &locator) {
    locator.registerLazySingleton<VerifyDevPasswordUseCase>(
        [] { return std::make_shared<VerifyDevPasswordUseCase>(VerifyDevPasswordUseCase::fromBuildConfig()); });
    initApp(locator);
}

void initApp(ServiceLocator &locator) {
    locator.registerLazySingleton<NotificationService>(
        [] { return std::make_shared<NotificationService>(DesktopNotifications::instance()); });
    locator.registerLazySingleton<LocalizationService>(
        [&locator] { return std::make_shared<LocalizationService>(locator.get<LocaleService>()); });
    lazySingleton<VersionCheckService>(locator);
    // A factory, not a singleton: each lookup constructs a new AppUseCases, which resolves all of
    // its use cases from the locator again.
    locator.registerFactory<AppUseCases>([&locator] { return std::make_shared<AppUseCases>(locator); });
    locator.registerLazySingleton<VpnTrafficService>(
        [&locator] { return std::make_shared<VpnTrafficService>(VpnTrafficService::UseCases::from(locator)); });
    locator.registerLazySingleton<SessionService>(
        [&locator] { return std::make_shared<SessionService>([&locator] { return locator.get<AppUseCases>(); }); });
    locator.registerLazySingleton<ProxyService>([&locator] {
        // ProxyRenewalHook is not registered in this function; it must be in the locator before
        // ProxyService is first looked up.
        return std::make_shared<ProxyService>(locator.get<AppUseCases>(), locator.get<ProxyRenewalHook>());
    });
    serviceWithUseCases<OrdersService>(locator);
    serviceWithUseCases<SettingsService>(locator);
    serviceWithUseCases<TicketsService>(locator);
    serviceWithUseCases<DirectoryService>(locator);
    serviceWithUseCases<ServerHealthService>(locator);
    serviceWithUseCases<AuthService>(locator);
    locator.registerLazySingleton<LocaleService>(
        [&locator] { return std::make_shared<LocaleService>(LocaleService::UseCases::from(locator)); });
    locator.registerLazySingleton<MainService>(
        [&locator] { return std::make_shared<MainService>(locator.get<AppUseCases>(), urlOpener(locator)); });
    locator.registerLazySingleton<DebugService>(
        [&locator] { return std::make_shared<DebugService>(DebugService::UseCases::from(locator)); });
    lazySingleton<AppLifecycle>(locator);
    locator.registerLazySingleton<Clipboard>([] { return std::make_shared<SystemClipboard>(); });
    locator.registerLazySingleton<NavigationService>([] { return std::make_shared<NavigationService>(nullptr); });
    locator.registerLazySingleton<PanelNavigator>([] { return std::make_shared<PanelNavigator>(nullptr); });
}

}  // namespace AppInjection
