#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "universal_app_tavrinor/app/common_widgets/item_navigation_bar.h"
#include "universal_app_tavrinor/app/home/proxy_rows.h"
#include "universal_app_tavrinor/app/logic/startup/app_root.h"

class QQmlEngine;
class QJSEngine;

// QML singletons of objects that live as long as the run: each is registered
// through a foreign wrapper whose create() hands out the run's own object, so
// QML never builds a second instance (the class itself needs no create() and
// may have any constructor). A new one is four lines here and a getter of
// AppRoot that builds the object at its first lookup.

struct ProxyRowsSingleton {
    Q_GADGET
    QML_FOREIGN(ProxyRows)
    QML_NAMED_ELEMENT(ProxyRows)
    QML_SINGLETON
public:
    static ProxyRows *create(QQmlEngine *engine, QJSEngine *) { return AppRoot::of(engine).proxyRows(); }
};

struct NavigationBarItemsSingleton {
    Q_GADGET
    QML_FOREIGN(NavigationBarItems)
    QML_NAMED_ELEMENT(NavigationBarItems)
    QML_SINGLETON
public:
    static NavigationBarItems *create(QQmlEngine *engine, QJSEngine *) {
        return AppRoot::of(engine).navigationBarItems();
    }
};
