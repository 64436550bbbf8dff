/*
 * Presents the router to QML as lists of items, one list per navigator: called with a navigator's
 * key, items returns in stack order either the pages that navigator shows or one frame item for
 * each run of pages inside a deeper shell. Shell navigators are keyed "scope:" plus their scope's
 * serial, and frames "shell:" plus it, so a shell entered again gets new keys. Each change of the
 * router's pages is passed on as itemsChanged, and each pop as the item key of the page that left.
 */
#include "universal_app_tavrinor/app/router/router_adapter.h"

#include <QQmlEngine>

#include "universal_app_tavrinor/app/logic/startup/app_root.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace {
QString navigatorKeyOf(const RouteScope *scope) { return QStringLiteral("scope:%1").arg(scope->serial()); }
QString pageItemKey(quint64 pageKey) { return QStringLiteral("page:%1").arg(pageKey); }
}  // namespace

RouterAdapter::RouterAdapter(Router &router, QObject *parent) : QObject(parent), m_router(&router) {
    connect(&router, &Router::pagesChanged, this, &RouterAdapter::itemsChanged);
    connect(&router, &Router::popped, this, [this](quint64 pageKey) { emit popped(pageItemKey(pageKey)); });
}

// The QML engine gets the adapter that AppRoot holds for that engine.
RouterAdapter *RouterAdapter::create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).routerAdapter(); }

Router &RouterAdapter::router() const { return *m_router; }

QString RouterAdapter::currentLocation() const { return m_router ? m_router->currentLocation() : QString(); }

QVariantList RouterAdapter::items(const QString &navigatorKey) const {
    QVariantList list;
    if (!m_router) return list;
    QString lastKey;
    for (const Router::Page &page : m_router->pages()) {
        const auto hosts = page.hostShells();
        // Where this navigator sits in the page's shells: the root above them all.
        size_t depth = 0;
        // For a shell's navigator, depth becomes one past that shell's place among the page's host
        // shells, and pages not hosted by it are skipped. Example: with the hosts [main,
        // mainTabs], the root sees depth 0, main's navigator depth 1 and mainTabs's navigator
        // depth 2.
        if (navigatorKey != QLatin1String(rootNavigator)) {
            auto it = std::find_if(hosts.begin(), hosts.end(), [&](const RouteNode *shell) {
                RouteScope *scope = m_router->scopeOf(shell);
                return scope && navigatorKeyOf(scope) == navigatorKey;
            });
            if (it == hosts.end()) continue;
            depth = size_t(it - hosts.begin()) + 1;
        }
        QVariantMap item;
        // Above the page's innermost host shell, the navigator shows the next shell's frame; at
        // that shell, it shows the page itself.
        if (depth < hosts.size()) {
            // After updateScopes, every shell of a stacked page has a scope, so this scope is not
            // null.
            RouteScope *scope = m_router->scopeOf(hosts[depth]);
            const QString key = QStringLiteral("shell:%1").arg(scope->serial());
            if (key == lastKey) continue;  // the frame already stands for this run of pages
            item = {{QStringLiteral("key"), key},
                    {QStringLiteral("type"), hosts[depth]->frame},
                    {QStringLiteral("properties"),
                     QVariantMap{{QStringLiteral("navigatorKey"), navigatorKeyOf(scope)},
                                 {QStringLiteral("routeScope"), QVariant::fromValue<QObject *>(scope)}}},
                    {QStringLiteral("animated"), false}};
        } else {
            QVariantMap properties = page.arguments;
            properties.insert(QStringLiteral("matchedLocation"), page.matchedLocation);
            // routeScope is null for a page outside every shell.
            properties.insert(QStringLiteral("routeScope"), QVariant::fromValue<QObject *>(m_router->scopeFor(page)));
            item = {{QStringLiteral("key"), pageItemKey(page.key)},
                    {QStringLiteral("type"), page.pageType()},
                    {QStringLiteral("properties"), properties},
                    {QStringLiteral("animated"), page.kind() == PageKind::toolkitDefault}};
        }
        lastKey = item.value(QStringLiteral("key")).toString();
        list.append(item);
    }
    return list;
}
