#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class RouteScope;

// One object a shell hands to the pages below it (a store). Eager providers
// build their object as soon as the shell appears; lazy ones at the first
// lookup; an existing value is looked up anew each time and is neither built
// nor disposed by the shell.
struct Provider {
    enum class Creation { eager, lazy, existing };

    QString name;  // the class name pages ask for ("MainStore")
    Creation creation = Creation::lazy;
    std::function<std::shared_ptr<QObject>(RouteScope &scope)> create;
    std::function<void(QObject &)> dispose;  // runs when the shell goes (not for existing values)
};

// How a page appears: at once, or with the toolkit's push transition.
enum class PageKind { noTransition, toolkitDefault };

// A page's arguments, read from the extra value a navigation passed along
// (an invalid QVariant when none was): for pages whose arguments have
// defaults or another shape than the extra. The keys are the page's properties.
using ArgumentReader = std::function<QVariantMap(const QVariant &extra)>;

// A node of the route table: a route (a path and the page it shows) or a
// shell (no path of its own: a frame with its own navigator around its
// children's pages, and the providers it gives them).
struct RouteNode {
    // Route.
    QString path;  // own part, "/payment"; the full location is the parent's followed by it
    QString name;  // for goNamed/pushNamed; may be empty
    QString page;  // QML type of the page
    PageKind kind = PageKind::noTransition;
    bool onRootNavigator = false;  // shown above every shell's frame
    ArgumentReader arguments;      // none: the entries of a map extra, as they are

    // Shell.
    QString shellId;  // "main", "mainTabs", ...
    QString frame;    // QML type framing the shell's navigator
    std::vector<Provider> providers;

    std::vector<RouteNode> children;

    bool isShell() const { return path.isEmpty(); }

    static RouteNode route(QString path, QString page, std::vector<RouteNode> children = {}) {
        RouteNode node;
        node.path = std::move(path);
        node.page = std::move(page);
        node.children = std::move(children);
        return node;
    }
    static RouteNode shell(QString id, QString frame, std::vector<Provider> providers,
                           std::vector<RouteNode> children) {
        RouteNode node;
        node.shellId = std::move(id);
        node.frame = std::move(frame);
        node.providers = std::move(providers);
        node.children = std::move(children);
        return node;
    }

    RouteNode named(QString routeName) && {
        name = std::move(routeName);
        return std::move(*this);
    }
    RouteNode withArguments(ArgumentReader reader) && {
        arguments = std::move(reader);
        return std::move(*this);
    }
    RouteNode withDefaultTransition() && {
        kind = PageKind::toolkitDefault;
        return std::move(*this);
    }
    RouteNode onRoot() && {
        onRootNavigator = true;
        return std::move(*this);
    }
};

// Providers of the common shapes.
namespace Providers {

// A QObject the shell owns through a shared pointer. It is destroyed with
// deleteLater, after the pages that showed it are gone; a coroutine of the
// object that holds shared_from_this() keeps it alive until it ends.
template <typename T, typename... Args>
std::shared_ptr<T> makeShared(Args &&...args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T *object) { object->deleteLater(); });
}

template <typename T>
Provider make(Provider::Creation creation, std::function<std::shared_ptr<T>(RouteScope &)> create,
              void (T::*dispose)() = nullptr) {
    Provider provider;
    provider.name = QString::fromLatin1(T::staticMetaObject.className());
    provider.creation = creation;
    provider.create = [create = std::move(create)](RouteScope &scope) -> std::shared_ptr<QObject> {
        return create(scope);
    };
    if (dispose) provider.dispose = [dispose](QObject &object) { (static_cast<T &>(object).*dispose)(); };
    return provider;
}

template <typename T>
Provider lazy(std::function<std::shared_ptr<T>(RouteScope &)> create, void (T::*dispose)() = nullptr) {
    return make<T>(Provider::Creation::lazy, std::move(create), dispose);
}

template <typename T>
Provider eager(std::function<std::shared_ptr<T>(RouteScope &)> create, void (T::*dispose)() = nullptr) {
    return make<T>(Provider::Creation::eager, std::move(create), dispose);
}

template <typename T>
Provider existing(std::function<std::shared_ptr<T>()> lookUp) {
    return make<T>(Provider::Creation::existing, [lookUp = std::move(lookUp)](RouteScope &) { return lookUp(); });
}

}  // namespace Providers
