#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "feature_billing/src/domain/entities/balance_model.h"
#include "feature_billing/src/domain/entities/operation_model.h"
#include "feature_billing/src/domain/entities/payment_model.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "shared/request_maps.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

// The signed-in user's billing data for the whole application: the balance
// (with the partner balance), the payment systems with their methods, and
// the balance operations loaded page by page. The only code that runs the
// balance, payment-system, operation and payment use cases; every call goes
// through the request handler, which tells the user of a failure. Lives from
// its first lookup until the billing data is reset at sign-out.
class BalanceService : public QObject {
    Q_OBJECT
    Q_PROPERTY(ListModelBase *paymentMethods READ paymentMethodsModel CONSTANT)
    Q_PROPERTY(ListModelBase *operations READ operationsModel CONSTANT)
public:
    static constexpr int operationsPageSize = 100;

    explicit BalanceService(BillingUseCases useCases, QObject *parent = nullptr);
    ~BalanceService() override;

    // Roles: those of paymentRow.
    const ListModel<PaymentModel> &paymentMethods() const { return m_paymentMethods; }
    ListModel<PaymentModel> *paymentMethodsModel() { return &m_paymentMethods; }
    // Roles: operationId, amount, paymentSystem, payDate.
    const ListModel<OperationModel> &operations() const { return m_operations; }
    ListModel<OperationModel> *operationsModel() { return &m_operations; }

    // The balance, the payment methods and the first page of operations, in turn.
    QCoro::Task<void> init();
    // Loads the balance; true when one came.
    QCoro::Task<bool> fetchBalance();
    // Replaces the payment systems in one step; true when a list came.
    QCoro::Task<bool> fetchPaymentMethods();
    // The first page anew (`clear`: the list is emptied at once, before the
    // request) or the next one, asked at the number of rows held. After a
    // failure the list keeps what it has. A page that lands after a later
    // reload emptied the list is dropped.
    QCoro::Task<void> fetchOperations(bool clear);
    // A payment system as QML reads it: name, logoPath (logoPath2, else
    // logoPath), methodNamesEn and methodNamesRu (the names of its methods).
    static QVariantMap paymentRow(const PaymentModel &system);

    // The address of the payment page for `body`, or nothing after a failure.
    QCoro::Task<std::optional<QString>> fetchUrlPayment(BodyMap body);

private:
    BillingUseCases m_useCases;
    ListModel<PaymentModel> m_paymentMethods;
    ListModel<OperationModel> m_operations;
    quint64 m_operationsGeneration = 0;  // bumped whenever the operations are emptied

    // The last balance received.
    TAVRINOR_OBSERVABLE_CPP(BalanceService, BalanceModel, balance)
    // The last page of operations came back full, so another may exist.
    TAVRINOR_OBSERVABLE(BalanceService, bool, isMoreOperations, true)
};
