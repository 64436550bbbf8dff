#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "universal_app_tavrinor/app/router/route.h"
#include "universal_app_tavrinor/app/router/route_scope.h"

// The application's router: the route table, the pages of the current
// stack, and the scopes of the shells those pages are in. Needs no QML; the
// QML adapter (RouterAdapter) shows what it holds.
//
// A location matches a route when it equals the route's full location
// exactly; routes are tried in declaration order and the first match wins. A
// navigation with `go` stacks the pages of every route of the match (a
// child's page on its parents'); `push` adds the matched route's page on top.
// Before any navigation the redirect runs: a location that is not public
// while the session may not enter the main flow becomes "/splash". A location
// that nothing matches shows the error page.
//
// The extra value of a navigation becomes the arguments of the page it
// opens: the route's argument reader reads it where the route has one;
// elsewhere a map's entries are the page's properties of the same names.
//
// A page left by `pop` is told so (`popped`), after the stack changed; a
// page that goes because the stack was replaced (`go`, a tab switch,
// `pushReplacement`) is not: pages clear the state of their forms on it.
class Router : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY locationChanged)
public:
    static constexpr auto initialLocation = "/splash";
    static constexpr auto errorPage = "RouterErrorPage";
    // Paths starting with one of these texts need no session.
    static const QStringList &publicPrefixes();

    struct Page {
        quint64 key = 0;
        const RouteNode *route = nullptr;  // null for the error page
        QString location;                  // the location this page stands for
        QString matchedLocation;           // the full location of its route
        QVariantMap arguments;
        std::vector<const RouteNode *> shells;  // enclosing shells, outermost first
        // Shells whose navigators show the page: none for a page on the root navigator.
        std::vector<const RouteNode *> hostShells() const {
            return route && route->onRootNavigator ? std::vector<const RouteNode *>{} : shells;
        }
        PageKind kind() const { return route ? route->kind : PageKind::noTransition; }
        QString pageType() const { return route ? route->page : QString::fromLatin1(errorPage); }
    };

    // `canAccessMainFlow` is asked on every navigation. The router shows
    // "/splash" once built.
    Router(std::vector<RouteNode> table, std::function<bool()> canAccessMainFlow, QObject *parent = nullptr);
    ~Router() override;

    void go(const QString &location, const QVariant &extra = {});
    void push(const QString &location, const QVariant &extra = {});
    void pushReplacement(const QString &location, const QVariant &extra = {});
    // Removes the top page (then emits `popped` for it); on the last page it does nothing.
    void pop();
    // The location of the first route with this name; empty when none has it.
    QString locationOfName(const QString &name) const;
    void goNamed(const QString &name, const QVariant &extra = {});
    void pushNamed(const QString &name, const QVariant &extra = {});

    QString currentLocation() const;
    const std::vector<Page> &pages() const { return m_pages; }
    QStringList pageTypes() const;
    const std::vector<RouteNode> &table() const { return m_table; }

    // The live scope of a shell (null when none of its pages is on the stack).
    RouteScope *scopeOf(const RouteNode *shell) const;
    RouteScope *scopeOf(const QString &shellId) const;
    // The innermost scope a page's lookups start from (null outside every shell).
    RouteScope *scopeFor(const Page &page) const;

signals:
    void locationChanged(const QString &location);
    // The page stack changed (and with it, perhaps, the scopes).
    void pagesChanged();
    // The page with this key was removed by a pop; the stack has changed already.
    void popped(quint64 pageKey, const QString &location);

private:
    struct Match {
        const RouteNode *route;
        QString matchedLocation;
        std::vector<const RouteNode *> shells;
    };
    QString redirect(const QString &location) const;
    std::vector<Match> match(const QString &location) const;
    std::vector<Page> pagesFor(const QString &location, const QVariant &extra, bool leafOnly);
    void replacePages(std::vector<Page> pages);
    void updateScopes();
    void logUnknownName(const QString &name) const;
    QVariantMap argumentsOf(const RouteNode &route, const QVariant &extra, bool isTarget) const;

    std::vector<RouteNode> m_table;
    std::function<bool()> m_canAccessMainFlow;
    std::vector<Page> m_pages;
    std::map<const RouteNode *, std::unique_ptr<RouteScope>> m_scopes;
    quint64 m_nextKey = 1;
};
