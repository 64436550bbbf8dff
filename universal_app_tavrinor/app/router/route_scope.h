#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

#include "universal_app_tavrinor/app/router/route.h"

// The objects one shell provides to the pages below it, alive while a page
// of the shell is on a stack. A lookup that the shell cannot answer goes to
// the enclosing shell's scope. Disposing runs the providers' dispose
// callbacks in reverse order of creation and lets the objects go.
class RouteScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Scopes are made by the router")
    Q_PROPERTY(QString shellId READ shellId CONSTANT)
public:
    RouteScope(QString shellId, std::vector<Provider> providers, RouteScope *enclosing);
    ~RouteScope() override;

    QString shellId() const { return m_shellId; }
    // Unique for the run: a shell entered again gets a new scope with a new serial.
    quint64 serial() const { return m_serial; }
    RouteScope *enclosing() const { return m_enclosing; }

    // Builds the eager providers' objects, in declaration order.
    void createEager();

    // The object provided under `name` here or in an enclosing scope (built
    // at the first lookup); null, with a warning, when no scope provides it.
    Q_INVOKABLE QObject *get(const QString &name);
    std::shared_ptr<QObject> getShared(const QString &name);
    template <typename T>
    std::shared_ptr<T> get() {
        return std::static_pointer_cast<T>(getShared(QString::fromLatin1(T::staticMetaObject.className())));
    }
    // Whether this scope (not an enclosing one) has built the object.
    bool isCreated(const QString &name) const;

    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    struct Entry {
        Provider provider;
        std::shared_ptr<QObject> instance;
        int creationOrder = -1;
    };
    Entry *find(const QString &name);
    std::shared_ptr<QObject> build(Entry &entry);

    QString m_shellId;
    quint64 m_serial;
    std::vector<Entry> m_entries;
    QPointer<RouteScope> m_enclosing;
    int m_created = 0;
    bool m_disposed = false;
};
