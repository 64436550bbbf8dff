#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

// Builds the items the navigators and hosts show from the name of a QML type
// of the module, with its (required) properties set at creation. Items stay
// owned by C++ and are released by the navigator that showed them.
class PageFactory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PageFactory(QQmlEngine &engine);
    ~PageFactory() override;
    static PageFactory *create(QQmlEngine *engine, QJSEngine *);

    // Null (the reason logged) when the type cannot be built with these properties.
    Q_INVOKABLE QQuickItem *createItem(const QString &type, const QVariantMap &properties, QQuickItem *parent);
    Q_INVOKABLE void release(QQuickItem *item);

private:
    QQmlEngine &m_engine;
};
