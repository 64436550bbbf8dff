/*
 * Turns a location into a stack of pages and keeps the shells' scopes in step with that stack. A
 * navigation first runs redirect; match then walks the route table to a chain of matching routes
 * with their enclosing shells, pagesFor makes pages from that chain, and replacePages installs
 * them, updates the scopes and emits the signals. Every page gets a fresh key from m_nextKey, so a
 * page rebuilt for the same location is still a new page. Scopes are kept in m_scopes under the
 * address of their shell's node in m_table, which the router does not change after construction.
 */
#include "universal_app_tavrinor/app/router/router.h"

#include <algorithm>
#include <set>

#include "shared/log.h"

namespace {
const QString kRouterTag = QStringLiteral("router");

// Plain concatenation: paths carry their own leading slash, so "/main" and "/payment" give
// "/main/payment".
QString joined(const QString &parent, const QString &path) { return parent + path; }
}  // namespace

const QStringList &Router::publicPrefixes() {
    static const QStringList prefixes{
        QStringLiteral("/splash"),
        QStringLiteral("/login"),
        QStringLiteral("/registration"),
        QStringLiteral("/recovery_password"),
        QStringLiteral("/enter_code"),
        QStringLiteral("/privacy_policy"),
        QStringLiteral("/notificationPermission"),
        QStringLiteral("/force_update"),
        QStringLiteral("/no-internet"),
        QStringLiteral("/information"),
    };
    return prefixes;
}

Router::Router(std::vector<RouteNode> table, std::function<bool()> canAccessMainFlow, QObject *parent)
    : QObject(parent), m_table(std::move(table)), m_canAccessMainFlow(std::move(canAccessMainFlow)) {
    // The first navigation also passes through redirect and opens the scopes of any shells around
    // /splash.
    go(QString::fromLatin1(initialLocation));
}

Router::~Router() {
    // Clearing the pages first leaves every shell unwanted; m_scopes is ordered by node address,
    // which says nothing of nesting, so depth is counted by following the enclosing links.
    m_pages.clear();
    // Inner shells first: their lookups may reach the outer ones while disposing.
    std::vector<std::pair<size_t, RouteScope *>> byDepth;
    for (auto &[shell, scope] : m_scopes) {
        size_t depth = 0;
        for (RouteScope *s = scope->enclosing(); s; s = s->enclosing()) ++depth;
        byDepth.emplace_back(depth, scope.get());
    }
    std::sort(byDepth.begin(), byDepth.end(), [](auto &a, auto &b) { return a.first > b.first; });
    for (auto &[depth, scope] : byDepth) scope->dispose();
    m_scopes.clear();
}

QString Router::redirect(const QString &location) const {
    // Without a callback, the session counts as having no access.
    if (m_canAccessMainFlow && m_canAccessMainFlow()) return location;
    // This is a plain text prefix test, so "/login/step" passes as well as "/login".
    for (const QString &prefix : publicPrefixes())
        if (location.startsWith(prefix)) return location;
    return QString::fromLatin1(initialLocation);
}

// Returns the chain of routes from the outermost one to the target, each with the shells open at
// its depth; the chain is empty when nothing matches.
std::vector<Router::Match> Router::match(const QString &location) const {
    std::vector<Match> found;
    std::vector<const RouteNode *> shells;
    // Depth-first in declaration order; a route whose full location is a
    // prefix of the target (followed by "/") is entered for its children.
    std::function<bool(const std::vector<RouteNode> &, const QString &)> walk = [&](const std::vector<RouteNode> &nodes,
                                                                                    const QString &parentLocation) {
        for (const RouteNode &node : nodes) {
            if (node.isShell()) {
                // A shell adds no text to the location, so its children are matched against the
                // parent's location while the shell stays on the path.
                shells.push_back(&node);
                if (walk(node.children, parentLocation)) return true;
                shells.pop_back();
                continue;
            }
            const QString full = joined(parentLocation, node.path);
            if (location == full) {
                found.push_back(Match{&node, full, shells});
                return true;
            }
            // Example: a route /main with a child /payment and the location /main/payment; this
            // does not equal /main but starts with "/main/", so /main is kept and its children are
            // walked with the parent /main, where /main/payment matches.
            if (location.startsWith(full + QLatin1Char('/'))) {
                found.push_back(Match{&node, full, shells});
                if (walk(node.children, full)) return true;
                // A prefix route whose children hold no match is dropped, and the search goes on
                // with its later siblings.
                found.pop_back();
            }
        }
        return false;
    };
    walk(m_table, QString());
    return found;
}

std::vector<Router::Page> Router::pagesFor(const QString &target, const QVariant &extra, bool leafOnly) {
    const QString location = redirect(target);
    std::vector<Page> pages;
    const auto matches = match(location);
    // Without a match, a single page with no route is made, which pageType turns into the error
    // page; its only argument is the location, and since it has no shells it opens no scope.
    if (matches.empty()) {
        Log::w(QStringLiteral("No route for %1").arg(location), kRouterTag);
        Page page;
        page.key = m_nextKey++;
        page.location = location;
        page.matchedLocation = location;
        page.arguments = {{QStringLiteral("location"), location}};
        pages.push_back(std::move(page));
        return pages;
    }
    // leafOnly keeps only the target's page (for push); otherwise every route of the chain gets a
    // page, outermost at the bottom. matches is not empty here, so size() - 1 cannot wrap.
    for (size_t i = leafOnly ? matches.size() - 1 : 0; i < matches.size(); ++i) {
        const Match &m = matches[i];
        Page page;
        page.key = m_nextKey++;
        page.route = m.route;
        page.location = i + 1 == matches.size() ? location : m.matchedLocation;
        page.matchedLocation = m.matchedLocation;
        // Only the last page of the chain is the target of the navigation.
        page.arguments = argumentsOf(*m.route, extra, i + 1 == matches.size());
        page.shells = m.shells;
        pages.push_back(std::move(page));
    }
    return pages;
}

QVariantMap Router::argumentsOf(const RouteNode &route, const QVariant &extra, bool isTarget) const {
    // A route's own reader runs for every page of the chain, target or not, and receives the extra
    // in either case.
    if (route.arguments) return route.arguments(extra);
    // The extra value belongs to the page the navigation asked for, not to
    // the pages under it.
    if (!isTarget || !extra.isValid() || extra.isNull()) return {};
    if (!extra.canConvert<QVariantMap>()) {
        Log::w(QStringLiteral("%1: an extra value of type %2 is not a map of properties; dropped")
                   .arg(route.page, QLatin1String(extra.metaType().name())),
               kRouterTag);
        return {};
    }
    // A map such as {"orderId": 7} gives the page the property orderId with the value 7.
    return extra.toMap();
}

void Router::go(const QString &location, const QVariant &extra) { replacePages(pagesFor(location, extra, false)); }

void Router::push(const QString &location, const QVariant &extra) {
    // The current stack is copied and the target's page is added on top; going through
    // replacePages opens the scopes of any shell that is new.
    auto pages = m_pages;
    for (auto &page : pagesFor(location, extra, true)) pages.push_back(std::move(page));
    replacePages(std::move(pages));
}

void Router::pushReplacement(const QString &location, const QVariant &extra) {
    auto pages = m_pages;
    // On an empty stack this acts as a plain push.
    if (!pages.empty()) pages.pop_back();
    for (auto &page : pagesFor(location, extra, true)) pages.push_back(std::move(page));
    replacePages(std::move(pages));
}

void Router::pop() {
    // The bottom page is never popped, so pop cannot empty the stack.
    if (m_pages.size() <= 1) {
        Log::d(QStringLiteral("Nothing to pop below %1").arg(currentLocation()), kRouterTag);
        return;
    }
    auto pages = m_pages;
    // The leaving page is copied first because popped is emitted only after the stack has been
    // replaced.
    const Page leaving = pages.back();
    pages.pop_back();
    replacePages(std::move(pages));
    emit popped(leaving.key, leaving.location);
}

QString Router::locationOfName(const QString &name) const {
    QString result;
    // Depth-first in declaration order, so when two routes share a name the first one declared
    // wins; shells are passed through without adding to the location.
    std::function<bool(const std::vector<RouteNode> &, const QString &)> walk = [&](const std::vector<RouteNode> &nodes,
                                                                                    const QString &parentLocation) {
        for (const RouteNode &node : nodes) {
            const QString full = node.isShell() ? parentLocation : joined(parentLocation, node.path);
            if (!node.isShell() && node.name == name) {
                result = full;
                return true;
            }
            if (walk(node.children, full)) return true;
        }
        return false;
    };
    walk(m_table, QString());
    return result;
}

void Router::logUnknownName(const QString &name) const {
    Log::w(QStringLiteral("No route named %1").arg(name), kRouterTag);
}

void Router::goNamed(const QString &name, const QVariant &extra) {
    const QString location = locationOfName(name);
    // A found location is never empty, since a node with an empty path is a shell, so empty here
    // means that no route has the name.
    if (location.isEmpty()) return logUnknownName(name);
    go(location, extra);
}

void Router::pushNamed(const QString &name, const QVariant &extra) {
    const QString location = locationOfName(name);
    if (location.isEmpty()) return logUnknownName(name);
    push(location, extra);
}

// Empty only while there are no pages.
QString Router::currentLocation() const { return m_pages.empty() ? QString() : m_pages.back().location; }

QStringList Router::pageTypes() const {
    QStringList types;
    for (const Page &page : m_pages) types << page.pageType();
    return types;
}

RouteScope *Router::scopeOf(const RouteNode *shell) const {
    auto it = m_scopes.find(shell);
    return it == m_scopes.end() ? nullptr : it->second.get();
}

RouteScope *Router::scopeOf(const QString &shellId) const {
    for (auto &[shell, scope] : m_scopes)
        if (shell->shellId == shellId) return scope.get();
    return nullptr;
}

RouteScope *Router::scopeFor(const Page &page) const {
    // page.shells lists the outermost shell first, so the last one is the innermost.
    return page.shells.empty() ? nullptr : scopeOf(page.shells.back());
}

void Router::replacePages(std::vector<Page> pages) {
    const QString before = currentLocation();
    // Scopes are updated before pagesChanged, so listeners find the scopes of new shells already
    // made and those of left shells already gone from m_scopes. locationChanged fires only when
    // the top page's location text changes: a go to the current location emits pagesChanged alone.
    m_pages = std::move(pages);
    updateScopes();
    emit pagesChanged();
    const QString after = currentLocation();
    if (after != before) emit locationChanged(after);
}

void Router::updateScopes() {
    std::set<const RouteNode *> wanted;
    // A shell stays wanted while any page of the stack lists it, whether that page shows in the
    // shell's navigator or on the root one.
    for (const Page &page : m_pages) wanted.insert(page.shells.begin(), page.shells.end());

    // Scopes whose last page left: inner ones first. The objects go later,
    // once the pages that showed them are gone.
    std::vector<std::pair<size_t, const RouteNode *>> leaving;
    for (auto &[shell, scope] : m_scopes) {
        if (wanted.count(shell)) continue;
        size_t depth = 0;
        for (RouteScope *s = scope->enclosing(); s; s = s->enclosing()) ++depth;
        leaving.emplace_back(depth, shell);
    }
    std::sort(leaving.begin(), leaving.end(), [](auto &a, auto &b) { return a.first > b.first; });
    for (auto &[depth, shell] : leaving) {
        // extract takes the scope out of m_scopes, so scopeOf can no longer find it; dispose runs
        // at once, while the scope object is released from its unique_ptr and deleted later by the
        // event loop.
        auto node = m_scopes.extract(shell);
        node.mapped()->dispose();
        node.mapped().release()->deleteLater();
    }

    // Shells that got their first page: outer ones first, so inner
    // providers can reach them.
    for (const Page &page : m_pages) {
        RouteScope *enclosing = nullptr;
        // Each page's shells are walked outermost first, so every new scope is linked to the scope
        // of the shell around it, which either already existed or was made one step earlier.
        for (const RouteNode *shell : page.shells) {
            auto it = m_scopes.find(shell);
            if (it == m_scopes.end()) {
                auto scope = std::make_unique<RouteScope>(shell->shellId, shell->providers, enclosing);
                RouteScope *created = scope.get();
                m_scopes.emplace(shell, std::move(scope));
                // Eager objects are built only after the scope is in m_scopes, and their providers
                // receive this scope to look up objects of enclosing shells.
                created->createEager();
                enclosing = created;
            } else {
                enclosing = it->second.get();
            }
        }
    }
}
