/*
 * Owns one run of the application. The constructor makes the error guards, the start-up state and
 * a QML context under the engine's root context; buildContent creates the shell in that context
 * and parents it to the window. The stores, router, page factory, texts and QML helper objects are
 * built on first access from the run's locator. They are kept in C++ ownership and deleted by the
 * destructor, the context first.
 */
#include "universal_app_tavrinor/app/logic/startup/app_root.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <stdexcept>

#include "shared/log.h"
#include "universal_app_tavrinor/app/common_widgets/item_navigation_bar.h"
#include "universal_app_tavrinor/app/home/proxy_rows.h"
#include "universal_app_tavrinor/app/logic/debug/debug_store.h"
#include "universal_app_tavrinor/app/logic/directory/directory_store.h"
#include "universal_app_tavrinor/app/logic/enums/enum_titles_qml.h"
#include "universal_app_tavrinor/app/logic/locale/locale_store.h"
#include "universal_app_tavrinor/app/logic/locale/localization_service.h"
#include "universal_app_tavrinor/app/logic/startup/app_platform_config.h"
#include "universal_app_tavrinor/app/logic/startup/app_startup.h"
#include "universal_app_tavrinor/app/logic/startup/error_guards.h"
#include "universal_app_tavrinor/app/logic/startup/process_uptime.h"
#include "universal_app_tavrinor/app/logic/session/session_service.h"
#include "universal_app_tavrinor/app/router/app_routes.h"
#include "universal_app_tavrinor/app/router/page_factory.h"
#include "universal_app_tavrinor/app/router/router.h"
#include "universal_app_tavrinor/app/router/router_adapter.h"
#include "universal_app_tavrinor/i18n/tr.h"

// Member order matters: m_guards is built before m_startup, so uncaught errors are hooked before
// anything else of the run exists. m_startup and m_context are children of the root.
AppRoot::AppRoot(QQmlEngine &engine, Options options)
    : QObject(&engine),
      m_options(std::move(options)),
      m_guards(std::make_unique<ErrorGuards>()),
      m_startup(keep(new AppStartup(this))),
      m_context(new QQmlContext(engine.rootContext(), this)) {}

AppRoot::~AppRoot() {
    // Ending the context runs the items' Component.onDestruction handlers
    // while the tree is whole, and stops their bindings: deleting the tree
    // then nulls parents and ids under bindings that would otherwise run
    // again and fail ("Cannot read property ... of null").
    delete m_context;
    // Deleting through the QPointer does nothing when the item has already been destroyed, because
    // the pointer is then null.
    delete m_content.data();
    // The adapter goes before the router because it was built over a reference to it.
    delete m_routerAdapter;
    delete m_router;
    delete m_pageFactory;
    // The directory store's controllers are disposed before the store itself is deleted.
    if (m_directoryStore) m_directoryStore->disposeControllers();
    delete m_directoryStore;
    delete m_debugStore;
    delete m_localeStore;
    delete m_proxyRows;
    delete m_navigationBarItems;
    delete m_enumTitles;
    delete m_tr;
}

// The root is looked up as a direct child of the engine, which the constructor guarantees by using
// the engine as parent. A null engine, or an engine without a root, throws.
AppRoot &AppRoot::of(QQmlEngine *engine) {
    AppRoot *root = engine ? engine->findChild<AppRoot *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!root) throw std::logic_error("AppRoot: the engine runs no application");
    return *root;
}

// The cast holds because the constructor always makes the engine the parent.
QQmlEngine &AppRoot::engine() const { return *static_cast<QQmlEngine *>(parent()); }

bool AppRoot::buildContent(QQuickWindow &window, QString *error) {
    QQmlComponent component(&engine(), m_options.shellUrl);
    // A component that failed to load or has errors is not instantiated. A created object that is
    // not an item is deleted below and reported as such.
    QObject *object = component.isReady() ? component.create(m_context) : nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        if (error)
            *error = component.isError()
                         ? component.errorString()
                         : QStringLiteral("The root of %1 is not an item").arg(m_options.shellUrl.toString());
        return false;
    }
    // The shell has no QML parent, so C++ ownership keeps the engine's collector from deleting it;
    // the destructor frees it.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(window.contentItem());
    m_content = item;
    // The single-shot connection logs once, on the first frame swapped after the content is in
    // place, with the uptime when the platform can tell it.
    connect(
        &window, &QQuickWindow::frameSwapped, this,
        [] {
            const auto uptime = millisecondsSinceProcessStart();
            Log::i(uptime ? QStringLiteral("First frame %1 ms after process start").arg(*uptime)
                          : QStringLiteral("First frame"),
                   QStringLiteral("startup"));
        },
        Qt::SingleShotConnection);
    return true;
}

// Marks a lazily built object as C++-owned, so that handing it to QML, for example as a singleton,
// never lets the collector delete it.
template <typename Store>
Store *AppRoot::keep(Store *store) {
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

LocaleStore *AppRoot::localeStore() {
    if (!m_localeStore)
        m_localeStore = keep(
            new LocaleStore(locator().get<LocaleService>(), AppPlatformConfig::formFactor() == AppFormFactor::phone));
    return m_localeStore;
}

DebugStore *AppRoot::debugStore() {
    if (!m_debugStore) m_debugStore = keep(new DebugStore(locator().get<DebugService>(), locator()));
    return m_debugStore;
}

DirectoryStore *AppRoot::directoryStore() {
    if (!m_directoryStore)
        m_directoryStore = keep(new DirectoryStore(locator().get<DirectoryService>(), locator().get<LocaleService>()));
    return m_directoryStore;
}

Tr *AppRoot::tr() {
    if (!m_tr) {
        const auto localeService = locator().get<LocaleService>();
        // Tr starts with the selected language's texts. The connection below replaces them on each
        // language change and is broken when m_tr, its context object, is deleted.
        m_tr = keep(new Tr(localizationsOf(localeService->selectedLanguage())));
        // The service outlives the run (it is a locator singleton).
        connect(localeService.get(), &LocaleService::changed, m_tr, [tr = m_tr, service = localeService.get()] {
            tr->setLocalizations(localizationsOf(service->selectedLanguage()));
        });
    }
    return m_tr;
}

EnumTitles *AppRoot::enumTitles() {
    // EnumTitles and NavigationBarItems are built over *tr(), so asking for either one creates Tr
    // first.
    if (!m_enumTitles) m_enumTitles = keep(new EnumTitles(*tr()));
    return m_enumTitles;
}

ProxyRows *AppRoot::proxyRows() {
    if (!m_proxyRows) m_proxyRows = keep(new ProxyRows(&locator(), tr()));
    return m_proxyRows;
}

NavigationBarItems *AppRoot::navigationBarItems() {
    if (!m_navigationBarItems) m_navigationBarItems = keep(new NavigationBarItems(*tr()));
    return m_navigationBarItems;
}

Router &AppRoot::router() {
    if (!m_router) {
        ServiceLocator &services = locator();
        // The access check captures the locator by reference and asks the session service on every
        // call, so it reflects the current session. The locator must outlive the router.
        m_router = new Router(AppRoutes::table(services),
                              [&services] { return services.get<SessionService>()->canAccessMainFlow(); });
    }
    return *m_router;
}

RouterAdapter *AppRoot::routerAdapter() {
    if (!m_routerAdapter) m_routerAdapter = keep(new RouterAdapter(router()));
    return m_routerAdapter;
}

PageFactory *AppRoot::pageFactory() {
    // Pages are built in m_context, the same context as the content, so ending that context in the
    // destructor stops their bindings too.
    if (!m_pageFactory) m_pageFactory = keep(new PageFactory(engine(), *m_context));
    return m_pageFactory;
}
