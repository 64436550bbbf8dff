#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>

#include "feature_billing/src/domain/entities/operation_model.h"
#include "feature_billing/src/domain/entities/payment_model.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"

// The user's balance, payment methods and first page of operations. Lives
// from its first lookup until the billing data is reset at sign-out.
class BalanceService : public QObject {
    Q_OBJECT
public:
    static constexpr int operationsPageSize = 100;

    explicit BalanceService(BillingUseCases useCases);

    double balance() const { return m_balance; }
    const QList<PaymentModel> &paymentMethods() const { return m_paymentMethods; }
    const QList<OperationModel> &operations() const { return m_operations; }

    // The balance, the payment methods and the first page of operations, in turn.
    QCoro::Task<void> init();
    // Loads the balance; true when one came.
    QCoro::Task<bool> fetchBalance();
    QCoro::Task<bool> fetchPaymentMethods();
    QCoro::Task<bool> fetchFirstOperations();

signals:
    void balanceChanged();
    void paymentMethodsChanged();
    void operationsChanged();

private:
    BillingUseCases m_useCases;
    double m_balance = 0;
    QList<PaymentModel> m_paymentMethods;
    QList<OperationModel> m_operations;
};
