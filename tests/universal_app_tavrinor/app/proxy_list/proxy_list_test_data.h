#pragma once

#include <QObject>
#include <QString>

// What the proxy list's QML tests put into the run's proxy service before a
// page shows it: bought proxies (as a loaded first page) and own proxies.
// Known to QML tests as TavrinorTest.ProxyListTestData.
class ProxyListTestData : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // `count` bought proxies with ids from 1, in Germany.
    Q_INVOKABLE void seedBought(int count);
    // An own proxy; its local id.
    Q_INVOKABLE double addOwn(const QString &name);
    // The session becomes a guest's, or signed in again.
    Q_INVOKABLE void setGuest(bool guest);
};
