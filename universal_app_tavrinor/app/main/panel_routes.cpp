/*
 * Turns a panel route name into the QML page, its properties and its back action for the secondary
 * panel's navigator, and ends notes editing through the proxy store's dynamic properties. Whatever
 * branch is taken, the route also carries its own name as matchedLocation.
 */
#include "universal_app_tavrinor/app/main/panel_routes.h"

#include <QMetaObject>
#include <QObject>

#include "universal_app_tavrinor/app/router/app_routes.h"

namespace PanelRoutes {

namespace {
const QString kLocalProxy = QStringLiteral("localProxy");

PanelRoute panelForm(const char *type, PanelRoute::Back back) {
    return {QString::fromLatin1(type), {{QStringLiteral("inPanel"), true}}, back};
}
}  // namespace

PanelRoute generate(const QString &name, const QVariantMap &arguments) {
    PanelRoute route;
    if (name == QLatin1String(aboutProxy)) {
        route = panelForm("AboutProxyScreen", PanelRoute::Back::pop);
    } else if (name == QLatin1String(notes)) {
        route = panelForm("NotesScreen", PanelRoute::Back::leaveNotes);
    } else if (name == QLatin1String(localProxyForm)) {
        route.type = QStringLiteral("LocalProxyFormScreen");
        // Only a LocalProxyModel value survives the conversion; anything else gives a null
        // localProxy, so the form opens for a new proxy, and its back action stays none.
        route.properties = AppRoutes::Arguments::localProxyForm(arguments.value(kLocalProxy));
    } else {
        route.type = QStringLiteral("MyProxyScreen");
    }
    route.properties.insert(QStringLiteral("matchedLocation"), name);
    return route;
}

void endNotesEditing(QObject *proxyStore) {
    // The toggle is invoked only while isEditingNotes is true, so a store that is not editing is
    // left as it is.
    if (!proxyStore || !proxyStore->property("isEditingNotes").toBool()) return;
    QMetaObject::invokeMethod(proxyStore, "toggleIsEditingNotes");
}

}  // namespace PanelRoutes
