#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "universal_app_tavrinor/app/logic/orders/orders_service.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

// The orders page's store: the service's list (its list model itself), its
// two flags, and the paging of the list. The main shell creates it at its
// first lookup and disposes it when the main flow is left; a new store shows
// at once what the service already holds.
class OrdersStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main shell provides the orders store")
    Q_PROPERTY(ListModelBase *ordersList READ ordersListModel CONSTANT)
    Q_PROPERTY(bool isLoadingPaginationOrder READ isLoadingPaginationOrder NOTIFY isLoadingPaginationOrderChanged)
    Q_PROPERTY(bool isMoreOrder READ isMoreOrder NOTIFY isMoreOrderChanged)
    Q_PROPERTY(bool isInitOrder READ isInitOrder NOTIFY isInitOrderChanged)
public:
    explicit OrdersStore(std::shared_ptr<OrdersService> ordersService, QObject *parent = nullptr);
    ~OrdersStore() override;

    const ListModel<OrderModel> &ordersList() const { return m_ordersService->ordersList(); }
    ListModelBase *ordersListModel() { return m_ordersService->ordersListModel(); }
    bool isLoadingPaginationOrder() const { return m_isLoadingPaginationOrder.value(); }
    bool isMoreOrder() const { return m_isMoreOrder.value(); }
    bool isInitOrder() const { return m_isInitOrder.value(); }

    // The next page, when more may follow and neither the first load nor
    // another page is running (a page asked during the first load would ask
    // the first page a second time and shift every later offset).
    QCoro::Task<void> loadOrders();
    // From QML (the list's request for more), not awaited.
    Q_INVOKABLE void startLoadOrders();
    // Ends the mirroring of the service; the service keeps its list.
    void disposeControllers();

signals:
    void isLoadingPaginationOrderChanged();
    void isMoreOrderChanged();
    void isInitOrderChanged();

private:
    std::shared_ptr<OrdersService> m_ordersService;
    bool m_disposed = false;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersStore, bool, m_isLoadingPaginationOrder, false,
                                         &OrdersStore::isLoadingPaginationOrderChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isLoadingPaginationOrder);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersStore, bool, m_isMoreOrder, false, &OrdersStore::isMoreOrderChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isMoreOrder);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersStore, bool, m_isInitOrder, false, &OrdersStore::isInitOrderChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isInitOrder);
};
