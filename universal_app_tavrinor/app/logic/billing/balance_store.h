#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "universal_app_tavrinor/app/logic/billing/balance_service.h"
#include "universal_app_tavrinor/app/logic/common/text_field_state.h"
#include "universal_app_tavrinor/app/logic/session/main_service.h"

class AppLocalizations;

// The state of the balance and payment screens: the service's balance and
// lists (its list models themselves), the paging of the operations, and the
// top-up form (amount, chosen payment system and method, method search). A
// payment asks the backend for a payment page and opens it in the browser;
// the first resume of the application afterwards loads the balance and the
// operations again, once.
//
// One lives in the service locator from its first lookup until the billing
// data is reset at sign-out; the main shell provides it to its pages. QML may
// still hold it when it is dropped, so it is destroyed later (deleteLater); a
// payment or a refresh that runs then keeps it alive until it ends.
class BalanceStore : public QObject, public std::enable_shared_from_this<BalanceStore> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the main shell")
    Q_PROPERTY(ListModelBase *operations READ operationsModel CONSTANT)
    Q_PROPERTY(ListModelBase *paymentMethodsList READ paymentMethodsListModel CONSTANT)
    Q_PROPERTY(ListModelBase *shownPaymentMethods READ shownPaymentMethodsModel CONSTANT)
    Q_PROPERTY(TextFieldState *amountController READ amountController CONSTANT)
    Q_PROPERTY(TextFieldState *searchController READ searchController CONSTANT)
    Q_PROPERTY(QVariantMap paymentSystemRow READ paymentSystemRow NOTIFY paymentSystemChanged)
    Q_PROPERTY(qint64 paymentMethodId READ paymentMethodId NOTIFY paymentMethodChanged)
public:
    BalanceStore(std::shared_ptr<BalanceService> balanceService, std::shared_ptr<MainService> mainService);
    ~BalanceStore() override;

    // ---- what the screens read

    // The service's operations (roles: operationId, amount, paymentSystem, payDate).
    const ListModel<OperationModel> &operations() const { return m_balanceService->operations(); }
    ListModelBase *operationsModel() { return m_balanceService->operationsModel(); }
    // The service's payment systems (roles: see BalanceService::paymentRow).
    const ListModel<PaymentModel> &paymentMethodsList() const { return m_balanceService->paymentMethods(); }
    ListModelBase *paymentMethodsListModel() { return m_balanceService->paymentMethodsModel(); }
    // The methods the methods page lists: those of the chosen system that
    // match the search text, all of them while there is none. Roles:
    // methodId, nameEn, nameRu, descriptionEn, descriptionRu, iconPath, iconPath2.
    const ListModel<PaymentMethodModel> &shownPaymentMethods() const { return m_shownMethods; }
    ListModelBase *shownPaymentMethodsModel() { return &m_shownMethods; }
    // The methods of the chosen system that matched the last non-empty
    // search; empty after an empty one.
    const QList<PaymentMethodModel> &findPaymentSystemList() const { return m_findPaymentSystemList; }
    TextFieldState *amountController() { return &m_amountController; }
    TextFieldState *searchController() { return &m_searchController; }
    // The chosen system as a row of the payment systems list.
    QVariantMap paymentSystemRow() const { return BalanceService::paymentRow(paymentSystem()); }
    // 0 while no method is chosen.
    qint64 paymentMethodId() const { return paymentMethod().id; }

    // ---- actions

    void changePaymentSystem(const PaymentModel &system);
    void changePaymentMethod(const PaymentMethodModel &method);
    // The row `row` of the shown methods.
    Q_INVOKABLE void changePaymentMethodAt(int row);
    // No method chosen (id 0).
    Q_INVOKABLE void resetPaymentMethod();
    Q_INVOKABLE void setFindPaymentSystemText(const QString &text);
    // The methods of the chosen system whose English or Russian name
    // contains `text` regardless of case (the text as it is, not trimmed);
    // none for an empty text.
    Q_INVOKABLE void searchPaymentSystem(const QString &text);
    // The search field's edit: the search text, then the search.
    Q_INVOKABLE void changeSearchText(const QString &text);
    // The search field's clear control: no text in the field nor the search.
    Q_INVOKABLE void clearSearch();

    // The top-up page's tile of the payment system at `row`: with an amount
    // typed, the system is chosen and the methods page is pushed below
    // `matchedLocation`; without one (or one that comes to nothing), the
    // snack bar "Enter the top-up amount".
    Q_INVOKABLE void openPaymentSystemAt(int row, const QString &matchedLocation);
    // The top-up page was popped: the amount is cleared.
    Q_INVOKABLE void topUpPagePopped();
    // The methods page was popped: no method chosen, no search text.
    Q_INVOKABLE void methodsPagePopped();

    // The next page of operations, when more may follow and none loads.
    QCoro::Task<void> loadOperations();
    // From QML (the list's request for more), not awaited.
    Q_INVOKABLE void startLoadOperations();

    // Asks the backend for the payment page of the amount typed and the
    // method chosen, and opens it in the browser. The mark that a payment
    // page was opened is set before opening and cleared when that fails;
    // the failure is told with "Failed to open link" in the language of
    // `texts` (null: the program's language when it is shown). Only an
    // absolute http(s) address is opened. A call while a payment is being
    // asked for returns at once: one tap, one payment page. An amount that
    // comes to nothing (PaymentRules::topUpAmount) is not sent: "Enter the
    // top-up amount", as for an empty field.
    QCoro::Task<void> payment(const AppLocalizations *texts);
    Q_INVOKABLE void startPayment();
    // The request body of an amount: "amount" (in cents, as a real number),
    // "payment_method", "coupon", in this order.
    static BodyMap paymentBody(double amount, qint64 paymentMethodId);

    // Marks that the user left for an external payment page.
    void markExternalPaymentStarted() { m_externalPaymentStarted = true; }
    bool isExternalPaymentStarted() const { return m_externalPaymentStarted; }
    // Only after an external payment page was opened and while no refresh
    // runs: clears the mark and loads the balance and the first page of
    // operations again. The flag is cleared also when a step throws; the
    // error is passed on.
    QCoro::Task<void> refreshAfterExternalPayment();
    bool isRefreshing() const { return m_isRefreshing; }

    // Ends the mirror of the service.
    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    void showShownMethods();

    std::shared_ptr<BalanceService> m_balanceService;
    std::shared_ptr<MainService> m_mainService;
    ListModel<PaymentMethodModel> m_shownMethods;
    QList<PaymentMethodModel> m_findPaymentSystemList;
    TextFieldState m_amountController;
    TextFieldState m_searchController;
    bool m_externalPaymentStarted = false;
    bool m_isRefreshing = false;
    bool m_disposed = false;

    // The last balance received (mirror of the service's).
    TAVRINOR_OBSERVABLE_CPP(BalanceStore, BalanceModel, currentBalance)
    TAVRINOR_OBSERVABLE(BalanceStore, double, balance, 0)
    TAVRINOR_OBSERVABLE(BalanceStore, double, partnerBalance, 0)
    TAVRINOR_OBSERVABLE(BalanceStore, bool, isLoadingPaginationOperations, false)
    TAVRINOR_OBSERVABLE(BalanceStore, bool, isMoreOperations, true)
    TAVRINOR_OBSERVABLE(BalanceStore, bool, isLoadingPayment, false)
    TAVRINOR_OBSERVABLE_CPP(BalanceStore, PaymentModel, paymentSystem)
    TAVRINOR_OBSERVABLE_CPP(BalanceStore, PaymentMethodModel, paymentMethod)
    // The search text of the methods page (the name is spelled so).
    TAVRINOR_OBSERVABLE(BalanceStore, QString, fintpaymentSystemController)
};
