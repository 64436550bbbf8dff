#pragma once

#include <QObject>
#include <QString>

class QQuickItem;

// The one way QML tests reach an item by its objectName, as the singleton
// TavrinorTest.Find: `Find.named(root, "connectButton")`.
class Find : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The first item called `name` among `root` and its visual descendants,
    // depth first in child order with `root` itself first; null when none.
    Q_INVOKABLE QQuickItem *named(QQuickItem *root, const QString &name) const;

    // Registers the singleton in the module "TavrinorTest", with the lists
    // of the objectNames each area's tests look for (`HomeNames.statusTitle`).
    static void registerForQml();
};
