/*
 * Mirrors the main service's authorisation flag, selected tab and open-route name into bindable
 * properties, and refetches the reference texts when the language changes. Services::from collects
 * the shared services from the locator, with the billing hook only when billing is available. The
 * constructor sets up the bindings and the locale connection. init loads the user's data on copies
 * of the services, and dispose removes the bindings and the connection. The shell creates the
 * store, starts init and disposes it when the main flow is left.
 */
#include "universal_app_tavrinor/app/logic/main/main_store.h"

#include "shared/service_locator.h"
#include "shared/spawn.h"
#include "universal_app_tavrinor/app/logic/common/app_navigation.h"
#include "universal_app_tavrinor/app/logic/directory/directory_service.h"
#include "universal_app_tavrinor/app/logic/hooks/billing_hook.h"
#include "universal_app_tavrinor/app/logic/locale/locale_service.h"
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/proxy/proxy_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/logic/settings/settings_service.h"
#include "universal_app_tavrinor/app/router/navigation_service.h"

namespace {
// A task that ends at once; it stands in for the billing load so both branches of the ternary in
// init have the same type.
QCoro::Task<void> nothing() { co_return; }
}  // namespace

MainStore::Services MainStore::Services::from(ServiceLocator &locator) {
    Services services;
    services.mainService = locator.get<MainService>();
    services.localeService = locator.get<LocaleService>();
    services.directoryService = locator.get<DirectoryService>();
    services.sessionService = locator.get<SessionService>();
    services.proxyService = locator.get<ProxyService>();
    services.ordersService = locator.get<OrdersService>();
    services.settingsService = locator.get<SettingsService>();
    // Without billing the hook stays null, which init checks before loading billing data.
    if (isBillingAvailable(locator)) services.billingHook = locator.get<BillingHook>();
    return services;
}

MainStore::MainStore(Services services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_language(m_services.localeService->selectLocalization()) {
    // The bindings capture a raw pointer; m_services keeps the main service alive for as long as
    // the bindings exist, and dispose takes them off.
    MainService *main = m_services.mainService.get();
    m_isAuth.setBinding([main] { return main->bindableIsAuth().value(); });
    m_indexNavBar.setBinding([main] { return main->bindableSelectedIndex().value(); });
    m_routeOpenName.setBinding([main] { return main->bindableRootName().value(); });
    connect(m_services.localeService.get(), &LocaleService::changed, this, &MainStore::onLocaleChanged);
}

MainStore::~MainStore() = default;

void MainStore::onLocaleChanged() {
    // The locale service signals the theme flags too.
    const QString language = m_services.localeService->selectLocalization();
    // A change that leaves the language as it was, such as a theme flag, fetches nothing.
    if (language == m_language) return;
    m_language = language;
    DirectoryService &directory = *m_services.directoryService;
    // The three fetches are spawned independently and not awaited; a failure in one does not stop
    // the others.
    spawn(directory.fetchFAQ(language));
    spawn(directory.fetchAgreement(language));
    spawn(directory.fetchPolicy(language));
}

void MainStore::switchTab(int index, const QString &path) {
    m_services.mainService->updateRootName(index);
    // Without a navigation object only the tab index changes.
    if (const auto navigation = appNavigation()) navigation->go(path);
}

QCoro::Task<void> MainStore::init() {
    // The loads outlive the store when the main flow is left meanwhile: they
    // run on copies of the services and never touch it.
    const Services services = m_services;
    // Navigation is reset before any load, on both the guest path and the signed-in path.
    services.mainService->resetNavigation();
    // A guest loads only the proxies, with init(true), and awaits that alone.
    if (services.sessionService->isGuest()) {
        auto guest = services.proxyService->init(true);
        co_await std::move(guest);
        co_return;
    }
    // All four start here, at once; the awaits below only wait for them.
    auto proxies = settled(services.proxyService->init(false));
    auto orders = settled(services.ordersService->init());
    auto settings = settled(services.settingsService->init());
    // settled wraps each load so that, as init promises, one that fails or throws does not stop
    // the awaits that follow.
    auto billing = services.billingHook ? settled(services.billingHook->loadData()) : settled(nothing());
    co_await std::move(proxies);
    co_await std::move(orders);
    co_await std::move(settings);
    co_await std::move(billing);
}

void MainStore::dispose() {
    // A second call does nothing, so the bindings and the connection are removed only once.
    if (m_disposed) return;
    m_disposed = true;
    m_isAuth.takeBinding();
    m_indexNavBar.takeBinding();
    m_routeOpenName.takeBinding();
    m_services.localeService->disconnect(this);
}
