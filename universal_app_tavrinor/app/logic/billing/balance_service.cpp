#include "universal_app_tavrinor/app/logic/billing/balance_service.h"

#include <QPointer>

#include "shared/log.h"

namespace {
const QString kTag = QStringLiteral("BalanceService");

void logFailure(const char *operation, const RemoteExceptionPtr &error) {
    Log::w(QStringLiteral("%1 failed: %2")
               .arg(QLatin1String(operation), error ? remoteExceptionKindName(error->kind()) : QString()),
           kTag);
}
}  // namespace

BalanceService::BalanceService(BillingUseCases useCases) : m_useCases(std::move(useCases)) {}

QCoro::Task<void> BalanceService::init() {
    QPointer<BalanceService> self(this);
    auto balance = fetchBalance();
    co_await std::move(balance);
    if (!self) co_return;
    auto methods = fetchPaymentMethods();
    co_await std::move(methods);
    if (!self) co_return;
    auto operations = fetchFirstOperations();
    co_await std::move(operations);
}

QCoro::Task<bool> BalanceService::fetchBalance() {
    QPointer<BalanceService> self(this);
    auto call = m_useCases.fetchBalanceUseCase->execute();
    auto result = co_await std::move(call);
    if (!self) co_return false;
    if (!result.isSuccess()) {
        logFailure("fetchBalance", result.error());
        co_return false;
    }
    m_balance = result.value().balance;
    emit balanceChanged();
    co_return true;
}

QCoro::Task<bool> BalanceService::fetchPaymentMethods() {
    QPointer<BalanceService> self(this);
    auto call = m_useCases.fetchPaymentUseCase->execute();
    auto result = co_await std::move(call);
    if (!self) co_return false;
    if (!result.isSuccess()) {
        logFailure("fetchPaymentMethods", result.error());
        co_return false;
    }
    m_paymentMethods = result.value();
    emit paymentMethodsChanged();
    co_return true;
}

QCoro::Task<bool> BalanceService::fetchFirstOperations() {
    QPointer<BalanceService> self(this);
    auto call = m_useCases.fetchOperationsUseCase->execute(QueryMap{{"offset", 0}, {"limit", operationsPageSize}});
    auto result = co_await std::move(call);
    if (!self) co_return false;
    if (!result.isSuccess()) {
        logFailure("fetchOperations", result.error());
        co_return false;
    }
    m_operations = result.value().items;
    emit operationsChanged();
    co_return true;
}
