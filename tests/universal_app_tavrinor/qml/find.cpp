/*
 * Searches a Qt Quick item tree by objectName for QML tests, and registers Find and the per-area
 * name lists as singletons of the TavrinorTest module.
 */
#include "universal_app_tavrinor/qml/find.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

// Recursive, depth first: root, then each child's whole subtree before the next child; a null root
// gives null.
QQuickItem *Find::named(QQuickItem *root, const QString &name) const {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = named(child, name)) return found;
    return nullptr;
}

void Find::registerForQml() {
    // Each engine that asks for the singleton gets a new Find from this factory.
    qmlRegisterSingletonType<Find>("TavrinorTest", 1, 0, "Find", [](QQmlEngine *, QJSEngine *) { return new Find; });
    // Each name is both the singleton's QML name and its file name under
    // qrc:/tavrinor_test/names/.
    for (const char *names : {"BalanceNames", "CommonWidgetNames", "DebugNames", "HomeNames", "PartnerCheckNames",
                              "ProxyPagesNames", "PurchaseNames", "TicketNames"})
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/tavrinor_test/names/%1.qml").arg(QLatin1String(names))),
                                 "TavrinorTest", 1, 0, names);
}
