/*
 * Mirrors the service's two flags through bindings set in the constructor and adds its own flag
 * for a running page request. loadOrders is the store's only way to a next page, guarded by all
 * three flags, and startLoadOrders runs it without awaiting it. disposeControllers removes the two
 * bindings once, after which the mirrored flags keep their last values.
 */
#include "universal_app_tavrinor/app/logic/orders/orders_store.h"

#include <QPointer>

#include "shared/spawn.h"

OrdersStore::OrdersStore(std::shared_ptr<OrdersService> ordersService, QObject *parent)
    : QObject(parent), m_ordersService(std::move(ordersService)) {
    OrdersService *service = m_ordersService.get();
    // The lambdas capture the raw pointer; m_ordersService keeps the service alive as long as the
    // store.
    m_isMoreOrder.setBinding([service] { return service->bindableIsMoreOrder().value(); });
    m_isInitOrder.setBinding([service] { return service->bindableIsInitOrder().value(); });
}

OrdersStore::~OrdersStore() = default;

QCoro::Task<void> OrdersStore::loadOrders() {
    if (!isMoreOrder() || isInitOrder() || isLoadingPaginationOrder()) co_return;
    QPointer<OrdersStore> self(this);
    // The service outlives the page: hold it, not the store.
    const std::shared_ptr<OrdersService> service = m_ordersService;
    m_isLoadingPaginationOrder = true;
    try {
        auto fetching = service->fetchOrders();
        co_await std::move(fetching);
    } catch (...) {
        // The store may be gone by now; only a living store resets its flag, and the error still
        // reaches the caller.
        if (self) m_isLoadingPaginationOrder = false;
        throw;
    }
    if (self) m_isLoadingPaginationOrder = false;
}

void OrdersStore::startLoadOrders() { spawn(loadOrders()); }

void OrdersStore::disposeControllers() {
    if (m_disposed) return;
    m_disposed = true;
    // takeBinding leaves the property at its current value.
    m_isMoreOrder.takeBinding();
    m_isInitOrder.takeBinding();
}
