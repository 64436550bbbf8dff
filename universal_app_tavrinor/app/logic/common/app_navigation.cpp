/*
 * Looks up the navigation service in the service locator on each call; when none is registered it
 * logs a warning and returns null.
 */
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"

#include "shared/log.h"
#include "shared/service_locator.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"

std::shared_ptr<NavigationService> appNavigation() {
    ServiceLocator &locator = serviceLocator();
    if (locator.isRegistered<NavigationService>()) return locator.get<NavigationService>();
    Log::w(QStringLiteral("No navigation service: nothing is shown"), QStringLiteral("navigation"));
    return nullptr;
}
