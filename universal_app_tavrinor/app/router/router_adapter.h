#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class Router;

// What the QML navigators show of the router (the QML singleton "AppRouter").
// The root navigator ("root") shows, for each run of pages in the same
// outermost shell, that shell's frame, and the pages outside every shell; a
// shell's navigator ("scope:<n>", the frame's `navigatorKey`) does the same
// one level down. Items keep their key while they stay, so lower pages keep
// their state. A page left by a pop is named by `popped` once the navigators
// have let it go (its item still exists then: RoutePage.popped reaches it).
class RouterAdapter : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppRouter)
    QML_SINGLETON
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY itemsChanged)
public:
    static constexpr auto rootNavigator = "root";

    explicit RouterAdapter(Router &router, QObject *parent = nullptr);
    static RouterAdapter *create(QQmlEngine *engine, QJSEngine *);

    // {key, type, properties, animated} for each item of the navigator, bottom first.
    Q_INVOKABLE QVariantList items(const QString &navigatorKey) const;
    QString currentLocation() const;
    Router &router() const;

signals:
    void itemsChanged();
    // The item with this key ("page:<n>") was popped.
    void popped(const QString &itemKey);

private:
    QPointer<Router> m_router;
};
