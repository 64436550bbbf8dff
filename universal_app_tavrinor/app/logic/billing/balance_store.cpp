#include "universal_app_tavrinor/app/logic/billing/balance_store.h"

BalanceStore::BalanceStore(std::shared_ptr<BalanceService> balanceService, std::shared_ptr<MainService> mainService)
    : m_balanceService(std::move(balanceService)), m_mainService(std::move(mainService)) {
    m_balance = m_balanceService->balance();
    m_reaction = connect(m_balanceService.get(), &BalanceService::balanceChanged, this, &BalanceStore::mirror);
}

void BalanceStore::mirror() {
    if (m_balance == m_balanceService->balance()) return;
    m_balance = m_balanceService->balance();
    emit balanceChanged();
}

QCoro::Task<void> BalanceStore::refreshAfterExternalPayment() {
    if (!m_externalPaymentStarted || m_isRefreshing) co_return;
    // Dropped by the locator meanwhile, the store lives until this ends.
    auto self = shared_from_this();
    m_externalPaymentStarted = false;
    m_isRefreshing = true;
    auto balance = m_balanceService->fetchBalance();
    co_await std::move(balance);
    auto operations = m_balanceService->fetchFirstOperations();
    co_await std::move(operations);
    m_isRefreshing = false;
}

void BalanceStore::dispose() {
    disconnect(m_reaction);
    m_disposed = true;
}
