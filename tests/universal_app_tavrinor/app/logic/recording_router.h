#pragma once

#include <QStringList>
#include <algorithm>
#include <iterator>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "universal_app_tavrinor/app/router/navigation_service.h"
#include "universal_app_tavrinor/app/router/router.h"

namespace apptest {

// A router over plain pages for store tests, handed to `navigation`: every
// path given is a page (a path "/a/b" is the page "/b" under "/a"), the main
// flow may always be entered, and each page keeps the extra value it was
// opened with as its argument "extra".
class RecordingRouter {
public:
    RecordingRouter(NavigationService &navigation, const QStringList &paths)
        : m_router(std::make_unique<Router>(table(paths), [] { return true; })) {
        navigation.setRouter(m_router.get());
    }

    Router &router() { return *m_router; }
    QString location() const { return m_router->currentLocation(); }
    std::size_t depth() const { return m_router->pages().size(); }
    QVariant topExtra() const { return m_router->pages().back().arguments.value(QStringLiteral("extra")); }

private:
    static RouteNode page(const QString &path) {
        return RouteNode::route(path, QStringLiteral("Page")).withArguments([](const QVariant &extra) {
            return QVariantMap{{QStringLiteral("extra"), extra}};
        });
    }
    static std::vector<RouteNode> table(const QStringList &paths) {
        std::vector<RouteNode> nodes;
        for (const QString &path : paths) {
            const qsizetype split = path.indexOf(QLatin1Char('/'), 1);
            if (split < 0) {
                nodes.push_back(page(path));
                continue;
            }
            const QString parent = path.left(split);
            auto owner = std::find_if(nodes.begin(), nodes.end(), [&](const RouteNode &n) { return n.path == parent; });
            if (owner == nodes.end()) {
                nodes.push_back(page(parent));
                owner = std::prev(nodes.end());
            }
            owner->children.push_back(page(path.mid(split)));
        }
        return nodes;
    }

    std::unique_ptr<Router> m_router;
};

}  // namespace apptest
