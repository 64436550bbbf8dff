#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "universal_app_tavrinor/app/logic/billing/balance_service.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"

// The billing screens' view of the balance. One lives in the service locator
// from its first lookup until the billing data is reset; the main shell
// provides it to its pages. QML may still hold it when it is dropped, so it
// is destroyed later (deleteLater); a refresh that runs then keeps it alive
// until it ends.
class BalanceStore : public QObject, public std::enable_shared_from_this<BalanceStore> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the main shell")
    Q_PROPERTY(double balance READ balance NOTIFY balanceChanged)
public:
    BalanceStore(std::shared_ptr<BalanceService> balanceService, std::shared_ptr<MainService> mainService);

    double balance() const { return m_balance; }

    // Marks that the user left for an external payment page.
    void markExternalPaymentStarted() { m_externalPaymentStarted = true; }
    bool isExternalPaymentStarted() const { return m_externalPaymentStarted; }
    // Only after an external payment was started and while no refresh runs:
    // clears the mark and loads the balance and the first operations again.
    QCoro::Task<void> refreshAfterExternalPayment();
    bool isRefreshing() const { return m_isRefreshing; }

    // Ends the mirror of the service.
    void dispose();
    bool isDisposed() const { return m_disposed; }

signals:
    void balanceChanged();

private:
    void mirror();

    std::shared_ptr<BalanceService> m_balanceService;
    std::shared_ptr<MainService> m_mainService;
    QMetaObject::Connection m_reaction;
    double m_balance = 0;
    bool m_externalPaymentStarted = false;
    bool m_isRefreshing = false;
    bool m_disposed = false;
};
