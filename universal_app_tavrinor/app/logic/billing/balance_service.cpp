/*
 * Holds billing state: the balance, a list model of payment systems and a paged list model of past
 * operations, each filled by its own request through NetworkRequestHandler. init loads them in
 * that order and stops only if the service is destroyed between steps; a failed step does not stop
 * the next. Operations are paged by offset, and a generation counter discards pages requested
 * before the last full reload. fetchUrlPayment passes the handler's result straight through.
 */
#include "universal_app_tavrinor/app/logic/billing/balance_service.h"

#include <QPointer>
#include <QStringList>

#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

namespace {

// A pointer to member selects which name field to collect, so one helper serves both languages;
// the order follows system.methods.
QStringList methodNames(const PaymentModel &system, QString PaymentMethodModel::*name) {
    QStringList names;
    for (const PaymentMethodModel &method : system.methods) names.append(method.*name);
    return names;
}

QList<ListModel<PaymentModel>::Role> paymentRoles() {
    QList<ListModel<PaymentModel>::Role> roles;
    // Each role reads its value by key from a freshly built paymentRow, so these keys must match
    // the map's keys exactly; a mismatch yields an empty QVariant.
    for (const char *name : {"name", "logoPath", "methodNamesEn", "methodNamesRu"})
        roles.append({name, [key = QString::fromLatin1(name)](const PaymentModel &p) {
                          return BalanceService::paymentRow(p).value(key);
                      }});
    return roles;
}

QList<ListModel<OperationModel>::Role> operationRoles() {
    return {{"operationId", [](const OperationModel &o) { return QVariant(o.id); }},
            {"amount", [](const OperationModel &o) { return QVariant(o.amount); }},
            {"paymentSystem", [](const OperationModel &o) { return QVariant(o.paymentSystem); }},
            {"payDate", [](const OperationModel &o) { return QVariant(o.payDate); }}};
}

}  // namespace

BalanceService::BalanceService(BillingUseCases useCases, QObject *parent)
    : QObject(parent),
      m_useCases(std::move(useCases)),
      m_paymentMethods(paymentRoles()),
      m_operations(operationRoles()) {}

BalanceService::~BalanceService() = default;

QVariantMap BalanceService::paymentRow(const PaymentModel &system) {
    // logoPath2 is preferred when it is non-empty; otherwise logoPath is used.
    return {{QStringLiteral("name"), system.name},
            {QStringLiteral("logoPath"), system.logoPath2.isEmpty() ? system.logoPath : system.logoPath2},
            {QStringLiteral("methodNamesEn"), methodNames(system, &PaymentMethodModel::nameEn)},
            {QStringLiteral("methodNamesRu"), methodNames(system, &PaymentMethodModel::nameRu)}};
}

QCoro::Task<void> BalanceService::init() {
    QPointer<BalanceService> self(this);
    auto balance = fetchBalance();
    co_await std::move(balance);
    // A failed fetch does not stop init; only destruction of the service does.
    if (!self) co_return;
    auto methods = fetchPaymentMethods();
    co_await std::move(methods);
    if (!self) co_return;
    auto operations = fetchOperations(true);
    co_await std::move(operations);
}

QCoro::Task<bool> BalanceService::fetchBalance() {
    QPointer<BalanceService> self(this);
    auto handling =
        NetworkRequestHandler::handle([useCase = m_useCases.fetchBalanceUseCase] { return useCase->execute(); });
    std::optional<BalanceModel> balance = co_await std::move(handling);
    // On failure the previous balance is kept unchanged.
    if (!self || !balance) co_return false;
    m_balance = *balance;
    co_return true;
}

QCoro::Task<bool> BalanceService::fetchPaymentMethods() {
    QPointer<BalanceService> self(this);
    auto handling =
        NetworkRequestHandler::handle([useCase = m_useCases.fetchPaymentUseCase] { return useCase->execute(); });
    std::optional<QList<PaymentModel>> systems = co_await std::move(handling);
    if (!self || !systems) co_return false;
    m_paymentMethods.setItems(*systems);
    co_return true;
}

QCoro::Task<void> BalanceService::fetchOperations(bool clear) {
    if (clear) {
        // A reload bumps the generation first, so a page still in flight from before is dropped
        // when it arrives.
        ++m_operationsGeneration;
        m_operations.clear();
    }
    QPointer<BalanceService> self(this);
    const quint64 generation = m_operationsGeneration;
    // The offset is the current count: with a page size of N and 2N items already loaded, the next
    // request asks for offset 2N.
    const QueryMap query{{"limit", operationsPageSize}, {"offset", clear ? 0 : m_operations.size()}};
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases.fetchOperationsUseCase, query] { return useCase->execute(query); });
    std::optional<PaginationResponseModel<OperationModel>> page = co_await std::move(handling);
    if (!self || !page) co_return;
    // A page asked before a later reload emptied the list belongs to the old list.
    if (generation != m_operationsGeneration) co_return;
    const PropertyUpdateGroup together;
    // A load-more issued during the reload shares this generation and may land first; clearing
    // again makes this first page start the list.
    if (clear) m_operations.clear();
    m_operations.append(page->items);
    // The page's isNext flag decides whether more operations can be requested.
    m_isMoreOperations = page->isNext;
    co_return;
}

QCoro::Task<std::optional<QString>> BalanceService::fetchUrlPayment(BodyMap body) {
    auto handling = NetworkRequestHandler::handle(
        [useCase = m_useCases.payUseCase, body = std::move(body)] { return useCase->execute(body); });
    // Empty when the request failed; no fallback URL is supplied.
    std::optional<QString> url = co_await std::move(handling);
    co_return url;
}
