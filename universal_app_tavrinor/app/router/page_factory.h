#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlContext;
class QQmlEngine;
class QJSEngine;
class QQuickItem;

// Builds the items the navigators and hosts show from the name of a QML type
// of the module, with its (required) properties set at creation. Properties
// the type does not have are left out (each name logged once per type), so a
// navigation's extra map may carry more than one page reads. Items stay
// owned by C++ and are released by the navigator that showed them.
class PageFactory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Items are built in `context` (the run's, which ends before they go).
    PageFactory(QQmlEngine &engine, QQmlContext &context);
    ~PageFactory() override;
    static PageFactory *create(QQmlEngine *engine, QJSEngine *);

    // Null (the reason logged) when the type cannot be built with these
    // properties (a required one missing or of the wrong type among them).
    Q_INVOKABLE QQuickItem *createItem(const QString &type, const QVariantMap &properties, QQuickItem *parent);
    // A navigator's item: as createItem, but a page that cannot be built
    // shows the router's error page for its "matchedLocation" instead.
    Q_INVOKABLE QQuickItem *createPage(const QString &type, const QVariantMap &properties, QQuickItem *parent);
    Q_INVOKABLE void release(QQuickItem *item);

private:
    void logUnknownProperty(const QString &type, const QString &name);

    QQmlEngine &m_engine;
    QQmlContext &m_context;
    QSet<QString> m_loggedUnknown;  // "<type>.<name>"
};
