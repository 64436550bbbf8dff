#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "universal_app_tavrinor/qml/qml_test_setup.h"

Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/billing/balance_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/billing/subscriptions_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/orders/orders_store.h")
Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/settings/settings_store.h")

class BalanceStore;
class OrdersStore;
class QQmlEngine;
class SettingsStore;
class SubscriptionsStore;

// The engine of the Buy and Orders tabs' Qt Quick Tests: what QmlTestSetup
// gives, over the process's locator (the stores' snack bars and navigation go
// through it) with the billing feature registered over scripted billing and
// order endpoints, the run's router behind the navigation service, and the
// module "TavrinorTest" with `PurchaseTest` beside `TestControl` and `Find`.
class PurchaseQmlSetup : public QmlTestSetup {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();
};

// What the Buy and Orders tabs' tests set up and look at, one set of stores
// and endpoints for the whole process (QML's singleton and a C++ test's
// object see the same). The price list:
// MTProto (periods 5, 30, 90), IPv4 Shared (5 and 30 days, 10 to 300 proxies at
// 0.50 and 1.25), IPv4 Dedicated (30 days, 1 to 100 at 2.00); the MTProto
// price is 1.50 a proxy; the coupon "SAVE15" takes 15 % off 10.00. The
// directory lists Germany, Georgia and the Netherlands.
class PurchaseTestControl : public QObject {
    Q_OBJECT
public:
    explicit PurchaseTestControl(QQmlEngine *engine);

    // New stores over new services and nothing recorded; the price list
    // loaded and the forms filled, or, with `holdPriceList`, still loading
    // until releasePriceList.
    Q_INVOKABLE void reset(bool holdPriceList = false);
    Q_INVOKABLE void releasePriceList();
    Q_INVOKABLE SubscriptionsStore *store() const;
    Q_INVOKABLE OrdersStore *orders() const;
    Q_INVOKABLE SettingsStore *settings() const;
    Q_INVOKABLE BalanceStore *balance() const;
    // Lists longer than their room: a fourth price group (IPv6 / 32, 30
    // days, 10 to 1000 proxies at 0.10) and twenty countries.
    Q_INVOKABLE void useLongLists();
    // The account's balance, loaded.
    Q_INVOKABLE void setBalance(double balance);
    // The MTProto price (and any other price request) waits until released.
    Q_INVOKABLE void holdPrices();
    Q_INVOKABLE void releasePrices();
    // The first page of orders: `count` orders (ids from 1001, placed ten
    // days ago for 30 days, of the codes 1/4, 2/4 and 1/6 in turn) and
    // whether more follow; with `hold` it stays loading until releaseOrders.
    Q_INVOKABLE void loadOrders(int count, bool more, bool hold = false);
    Q_INVOKABLE void releaseOrders();
    // The next page of orders waits until releaseOrders.
    Q_INVOKABLE void holdOrders();
    // The billing calls ("calcOrderAmount <body>", "createOrder <body>") and
    // the order pages asked ("offset 50") since the reset or the last load.
    Q_INVOKABLE QStringList requests() const;
    Q_INVOKABLE QStringList orderPagesAsked() const;
    // The router's locations since the reset, oldest first.
    Q_INVOKABLE QStringList locations() const;
    Q_INVOKABLE QString location() const;
    // The texts in Russian, or back in English.
    Q_INVOKABLE void setRussian(bool russian);
    // Disposes of the stores and lets their work end (before the engine goes).
    static void dropStores();
    Q_INVOKABLE void go(const QString &location);

private:
    QQmlEngine *m_engine;
};
