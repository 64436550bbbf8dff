#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "universal_app_tavrinor/qml/qml_test_setup.h"

Q_MOC_INCLUDE("universal_app_tavrinor/app/logic/billing/balance_store.h")

class BalanceStore;
class QQmlEngine;
namespace billingtest {
class ScriptedBalanceRepository;
}

// The engine of the balance pages' Qt Quick Tests: what QmlTestSetup gives,
// over the process's locator (the stores' snack bars and navigation go
// through it) with the billing feature registered over scripted balance
// endpoints, the run's router behind the navigation service, and the module
// "TavrinorTest" with `BalanceTest` beside `TestControl` and `Find`.
class BalanceQmlSetup : public QmlTestSetup {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();
};

// What the balance pages' tests set up and look at.
class BalanceTestControl : public QObject {
    Q_OBJECT
public:
    explicit BalanceTestControl(QQmlEngine *engine) : m_engine(engine) {}
    // The run's balance store (a new one after reset).
    Q_INVOKABLE BalanceStore *store();
    // A signed-out store and nothing recorded.
    Q_INVOKABLE void reset();
    // The operations: `count` rows numbered from `first`, dated `payDate`
    // with the amount `amount`, loaded as the first page.
    Q_INVOKABLE void loadOperations(int first, int count, const QString &payDate, const QString &amount);
    // Two payment systems ("Cards": VISA Card and Карта; "Crypto": no names), loaded.
    Q_INVOKABLE void loadPaymentSystems();
    // The store's choice of the loaded system at `row`, as a tile's tap makes it.
    Q_INVOKABLE void choosePaymentSystem(int row);
    Q_INVOKABLE QStringList requests() const;
    Q_INVOKABLE QString location() const;
    Q_INVOKABLE void go(const QString &location);
    // The scripted endpoints (C++ only).
    billingtest::ScriptedBalanceRepository &backend();

private:
    QQmlEngine *m_engine;
};
