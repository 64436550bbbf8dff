/*
 * Builds the router's table: argument converters that turn a navigation's extra value into a
 * page's QML properties, and five top-level nodes, namely the sign-in shell, the splash shell, two
 * standalone pages and the main shell. Each shell pairs providers, which build its stores from the
 * service locator and name a dispose method, with its child routes. The main shell splices in the
 * billing hook's providers and routes at fixed positions. An extra that cannot become a map is
 * logged under the router tag and read as no arguments.
 */
#include "universal_app_tavrinor/app/router/app_routes.h"

#include "domain/entities/local_proxy_model.h"
#include "shared/log.h"
#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/auth/auth_store.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/main/app_lifecycle_reactor.h"
#include "universal_app_tavrinor/app/logic/main/main_store.h"
#include "universal_app_tavrinor/app/logic/orders/orders_store.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_store.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_store.h"
#include "universal_app_tavrinor/app/logic/splash/splash_store.h"
#include "universal_app_tavrinor/app/logic/tickets/tickets_store.h"
#include "universal_app_tavrinor/app/router/route_scope.h"

namespace AppRoutes {

namespace Arguments {

namespace {
void wrongExtra(const char *route, const QVariant &extra) {
    Log::w(QStringLiteral("%1: unexpected extra value of type %2")
               .arg(QLatin1String(route), QLatin1String(extra.metaType().name())),
           QStringLiteral("router"));
}

QVariantMap extraMap(const char *route, const QVariant &extra) {
    // An absent or null extra is the ordinary case of no arguments, so it is not logged.
    if (!extra.isValid() || extra.isNull()) return {};
    // Any other type is logged with the route and its type name, then read as an empty map.
    if (!extra.canConvert<QVariantMap>()) {
        wrongExtra(route, extra);
        return {};
    }
    return extra.toMap();
}
}  // namespace

QVariantMap documents(const QVariant &extra) {
    const QVariantMap map = extraMap("/information", extra);
    const QVariant contentKey = map.value(QStringLiteral("contentKey"));
    // Title and description become strings, empty when missing; a missing or null contentKey stays
    // a null QVariant rather than becoming an empty string.
    return {
        {QStringLiteral("title"), map.value(QStringLiteral("title")).toString()},
        {QStringLiteral("description"), map.value(QStringLiteral("description")).toString()},
        {QStringLiteral("contentKey"),
         contentKey.isNull() || !contentKey.isValid() ? QVariant() : QVariant(contentKey.toString())},
    };
}

QVariantMap actionProxy(const QVariant &extra) {
    const QVariantMap map = extraMap("/my_proxy/action", extra);
    const QVariant type = map.value(QStringLiteral("type"));
    const QVariant period = map.value(QStringLiteral("period"));
    // A missing type falls back to actionChangeType and a missing period to 0; present values go
    // through toInt, so a non-numeric one also gives 0.
    return {
        {QStringLiteral("action"), type.isValid() ? type.toInt() : actionChangeType},
        {QStringLiteral("period"), period.isValid() ? period.toInt() : 0},
    };
}

QVariantMap localProxyForm(const QVariant &extra) {
    // Only an exact LocalProxyModel passes; any other extra, null included, gives a null
    // localProxy, which the panel routes read as a new proxy.
    const bool isModel = extra.metaType() == QMetaType::fromType<LocalProxyModel>();
    return {{QStringLiteral("localProxy"), isModel ? extra : QVariant()}};
}

QVariantMap noInternet(const AppLocalizations &l) {
    return {
        {QStringLiteral("title"), l.noInternetTitle()},
        {QStringLiteral("description"), l.noInternetDescription()},
    };
}

QVariantMap forceUpdate(const QVariant &extra) {
    // An invalid extra becomes an explicit null entry; a valid one is passed on as it is, without
    // checking that it holds VersionCheckData.
    return {{QStringLiteral("versionCheckData"), extra.isValid() ? extra : QVariant()}};
}

}  // namespace Arguments

namespace {

using Routes = std::vector<RouteNode>;

RouteNode page(const char *path, const char *type, Routes children = {}) {
    return RouteNode::route(QString::fromLatin1(path), QString::fromLatin1(type), std::move(children));
}

// A page in its page form: no back callback, not in the panel.
QVariantMap pageForm(const QVariant &) {
    // Used for about_proxy and notes under /my_proxy; the panel routes give the same pages inPanel
    // true instead.
    return {{QStringLiteral("backCallback"), QVariant()}, {QStringLiteral("inPanel"), false}};
}

template <typename Store>
std::shared_ptr<Store> makeStore() {
    return Providers::makeShared<Store>();
}

Routes append(Routes routes, Routes more) {
    // Appends each route of `more` in order; both vectors are taken by value, so callers move them
    // in.
    for (auto &route : more) routes.push_back(std::move(route));
    return routes;
}

RouteNode signInShell(ServiceLocator &locator) {
    // The auth flow is a nested shell with no providers of its own, holding the four sign-in
    // pages.
    auto authFlow =
        RouteNode::shell(QStringLiteral("auth"), QStringLiteral("AuthFlow"), {},
                         {page("/login", "LoginView"), page("/registration", "RegistrationView"),
                          page("/recovery_password", "RecoveryPasswordView"), page("/enter_code", "EnterCodeView")});
    // The AuthStore is lazy and its controllers are disposed with the shell; /information is named
    // "information" here and "splash_information" in the splash shell, since both shells hold that
    // path.
    return RouteNode::shell(QStringLiteral("signIn"), QStringLiteral("ShellFrame"),
                            {Providers::lazy<AuthStore>(
                                [&locator](RouteScope &) {
                                    // The texts of this moment: the store's messages keep them.
                                    return Providers::makeShared<AuthStore>(
                                        locator.get<AuthService>(), locator.get<SessionService>(),
                                        locator.get<LocalizationService>()->current());
                                },
                                &AuthStore::disposeControllers)},
                            {std::move(authFlow), page("/information", "DocumentsScreen")
                                                      .named(QStringLiteral("information"))
                                                      .withArguments(Arguments::documents)});
}

RouteNode splashShell(ServiceLocator &locator) {
    auto permissionFlow = RouteNode::shell(QStringLiteral("permission"), QStringLiteral("PermissionFlow"), {},
                                           {page("/privacy_policy", "PrivacyPolicyScreen"),
                                            page("/notificationPermission", "NotificationPermissionScreen")});
    // The splash store starts its logic when created; once the shell has gone
    // a start-up still under way ends without navigating.
    return RouteNode::shell(QStringLiteral("splash"), QStringLiteral("ShellFrame"),
                            {Providers::eager<SplashStore>(
                                [&locator](RouteScope &) {
                                    return Providers::makeShared<SplashStore>(SplashStore::Services::from(locator));
                                },
                                &SplashStore::dispose)},
                            {page("/splash", "SplashScreen"), std::move(permissionFlow),
                             page("/information", "DocumentsScreen")
                                 .named(QStringLiteral("splash_information"))
                                 .withArguments(Arguments::documents)});
}

RouteNode mainShell(ServiceLocator &locator) {
    // The billing hook is fetched once, while the table is built; its providers and routes are
    // spliced in below.
    auto billing = locator.get<BillingHook>();
    std::vector<Provider> providers{
        Providers::eager<MainStore>(
            [&locator](RouteScope &) {
                // The store is returned without awaiting init, which spawn starts on its own.
                auto store = Providers::makeShared<MainStore>(MainStore::Services::from(locator));
                spawn(store->init());
                return store;
            },
            &MainStore::dispose),
        Providers::eager<AppLifecycleReactor>(
            [&locator, billing](RouteScope &scope) {
                // isBillingAvailable is asked when the reactor is created; when it says no, the
                // reactor gets nullptr instead of the hook.
                auto reactions =
                    AppLifecycleReactor::Reactions::forScope(scope, isBillingAvailable(locator) ? billing : nullptr);
                return Providers::makeShared<AppLifecycleReactor>(locator.get<AppLifecycle>(), std::move(reactions));
            },
            &AppLifecycleReactor::dispose),
        Providers::lazy<ProxyStore>(
            [&locator](RouteScope &) {
                // The texts of this moment: the store's line under the button keeps them.
                return Providers::makeShared<ProxyStore>(ProxyStore::Services::from(locator),
                                                         locator.get<LocalizationService>()->current());
            },
            &ProxyStore::disposeControllers),
        Providers::lazy<OrdersStore>(
            [&locator](RouteScope &) { return Providers::makeShared<OrdersStore>(locator.get<OrdersService>()); },
            &OrdersStore::disposeControllers),
    };
    // Billing's providers land after the orders store and before the settings and tickets stores.
    for (auto &provider : billing->createProviders()) providers.push_back(std::move(provider));
    providers.push_back(Providers::lazy<SettingsStore>(
        [&locator](RouteScope &) {
            return Providers::makeShared<SettingsStore>(SettingsStore::Services::from(locator));
        },
        &SettingsStore::disposeControllers));
    providers.push_back(Providers::lazy<TicketsStore>(
        [&locator](RouteScope &) { return Providers::makeShared<TicketsStore>(locator.get<TicketsService>()); },
        &TicketsStore::disposeControllers));

    // The main tabs run home, then the billing hook's tabs, then orders, settings and chat, in
    // that order.
    Routes tabs{page("/home", "HomeScreen")};
    tabs = append(std::move(tabs), billing->mainTabRoutes());
    tabs.push_back(page("/orders", "OrdersScreen"));
    tabs.push_back(page("/settings", "SettingsScreen"));
    tabs.push_back(page("/jivo_chat", "ContactChatScreen"));

    Routes routes;
    routes.push_back(RouteNode::shell(QStringLiteral("mainTabs"), QStringLiteral("MainScreen"), {}, std::move(tabs)));
    // The desktop home and orders pages are separate paths outside the tab shell; /feedback exists
    // both under /faq and on its own.
    routes =
        append(std::move(routes),
               {
                   page("/home_desktop", "HomeScreen"),
                   page("/orders_desktop", "OrdersScreen"),
                   page("/accept_ip", "AccessIpScreen"),
                   page("/account", "AccountScreen", {page("/change_password", "ChangePasswordScreen")}),
                   page("/check_speed", "CheckSpeedScreen",
                        {page("/filter", "FilterScreen"), page("/result_check_speed", "ResultCheckSpeedScreen")}),
                   page("/check_proxy", "CheckProxyScreen", {page("/result_check_proxy", "ResultCheckProxyScreen")}),
                   page("/type_proxy", "TypeProxyScreen"),
                   page("/notifications", "SettingsNotificationsScreen"),
                   page("/tags", "TagsProxyScreen"),
                   page("/faq", "FAQScreen", {page("/feedback", "FeedbackScreen")}),
                   page("/feedback", "FeedbackScreen"),
                   page("/language", "LanguageScreen"),
                   page("/logs", "LogsScreen"),
               });
    // Billing's detail routes come after the fixed pages and before /my_proxy.
    routes = append(std::move(routes), billing->detailRoutes());
    // The proxy list's sub-pages mirror the panel routes: about_proxy and notes in page form, and
    // local_proxy_form with the same LocalProxyModel conversion.
    routes.push_back(
        page("/my_proxy", "MyProxyScreen",
             {
                 page("/filter", "FilterScreen"),
                 page("/action", "ActionProxyScreen").withArguments(Arguments::actionProxy),
                 page("/about_proxy", "AboutProxyScreen", {page("/result_check_proxy", "ResultCheckProxyScreen")})
                     .withArguments(pageForm),
                 page("/notes", "NotesScreen").withArguments(pageForm),
                 page("/local_proxy_form", "LocalProxyFormScreen").withArguments(Arguments::localProxyForm),
             }));
    return RouteNode::shell(QStringLiteral("main"), QStringLiteral("DesktopMainScreen"), std::move(providers),
                            std::move(routes));
}

}  // namespace

// Every lambda in the table captures `locator` by reference, so the locator must outlive the
// returned nodes; force update and no internet sit outside every shell and have no providers.
std::vector<RouteNode> table(ServiceLocator &locator) {
    Routes routes;
    routes.push_back(signInShell(locator));
    routes.push_back(splashShell(locator));
    routes.push_back(
        page("/force_update", "ForceUpdatePage").withDefaultTransition().withArguments(Arguments::forceUpdate));
    routes.push_back(page("/no-internet", "InformationProblemAppScreen")
                         .withDefaultTransition()
                         .withArguments([&locator](const QVariant &) {
                             // The texts are read at each navigation, not when the table is built,
                             // so they follow the current language; the extra is ignored.
                             return Arguments::noInternet(locator.get<LocalizationService>()->current());
                         }));
    routes.push_back(mainShell(locator));
    return routes;
}

}  // namespace AppRoutes
