#pragma once

#include <QVariant>
#include <QVariantMap>
#include <vector>

#include "universal_app_tavrinor/app/router/route.h"
#include "universal_app_tavrinor/i18n/app_localizations.h"

class ServiceLocator;

// The application's route table: the sign-in, splash and main shells with
// their stores, and every location the application shows.
namespace AppRoutes {

std::vector<RouteNode> table(ServiceLocator &locator);

// The pages' readers of a navigation's extra value, with their defaults.
namespace Arguments {
// A map with "title", "contentKey" and "description"; none counts as an empty map.
QVariantMap documents(const QVariant &extra);
// A map with "type" (ActionWithProxy, default changeType) and "period" (days, default 0).
QVariantMap actionProxy(const QVariant &extra);
// The LocalProxyModel to edit; anything else opens the form for a new proxy.
QVariantMap localProxyForm(const QVariant &extra);
// The title and two-line description of the no-connection page in the catalogue's language.
QVariantMap noInternet(const AppLocalizations &l);
// The version-check data, or nothing.
QVariantMap forceUpdate(const QVariant &extra);
}  // namespace Arguments

// The index of ActionWithProxy::changeType (notes, changeType, autoExtend, extend, moreDetails).
constexpr int actionChangeType = 1;

}  // namespace AppRoutes
