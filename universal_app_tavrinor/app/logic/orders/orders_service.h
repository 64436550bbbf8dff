#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <memory>

#include "domain/entities/order_model.h"
#include "universal_app_tavrinor/app/logic/common/list_model.h"
#include "universal_app_tavrinor/app/logic/common/observable.h"

class AppUseCases;

// The user's orders (purchases of proxies) for the whole run: the pages
// loaded so far, whether more may follow, and whether the first load is
// still running. One for the whole run; the orders store mirrors it.
//
// Pages are asked at the current length of the list, so they must not
// overlap: while one page request runs, another is refused without a
// request. Emptying the list (clearData, a clearing fetch) makes every page
// still on its way stale: it lands nowhere and does not hold up the next one.
class OrdersService : public QObject {
    Q_OBJECT
    Q_PROPERTY(ListModelBase *ordersList READ ordersListModel CONSTANT)
    Q_PROPERTY(bool isMoreOrder READ isMoreOrder NOTIFY isMoreOrderChanged BINDABLE bindableIsMoreOrder)
    Q_PROPERTY(bool isInitOrder READ isInitOrder NOTIFY isInitOrderChanged BINDABLE bindableIsInitOrder)
public:
    static constexpr int kOrderPageLimit = 50;

    explicit OrdersService(std::shared_ptr<AppUseCases> useCases, QObject *parent = nullptr);
    ~OrdersService() override;

    // Roles: orderId, createDate, ipType, ipVersion, countryId, proxyCount,
    // earliestDateEnd.
    const ListModel<OrderModel> &ordersList() const { return m_orders; }
    ListModelBase *ordersListModel() { return &m_orders; }
    bool isMoreOrder() const { return m_isMoreOrder.value(); }
    QBindable<bool> bindableIsMoreOrder() const { return &m_isMoreOrder; }
    bool isInitOrder() const { return m_isInitOrder.value(); }
    QBindable<bool> bindableIsInitOrder() const { return &m_isInitOrder; }

    // From the start: clearData, then the first page; isInitOrder until it
    // has ended, whatever its outcome.
    QCoro::Task<void> init();
    // Back to the start: no orders, more to come, the first load pending.
    void clearData();
    // The next page of 50 (the first one after emptying the list when
    // isClear). A failure shows the error message and changes nothing.
    // True when a page was added.
    QCoro::Task<bool> fetchOrders(bool isClear = false);

signals:
    void isMoreOrderChanged();
    void isInitOrderChanged();

private:
    // Empties the list; pages on their way become stale.
    void emptyList();

    std::shared_ptr<AppUseCases> m_useCases;
    ListModel<OrderModel> m_orders;
    quint64 m_generation = 0;   // bumped whenever the list is emptied
    bool m_isFetching = false;  // a page of the current generation is on its way
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersService, bool, m_isMoreOrder, true, &OrdersService::isMoreOrderChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isMoreOrder);
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersService, bool, m_isInitOrder, true, &OrdersService::isInitOrderChanged)
    TAVRINOR_EAGER_BINDING_DATA(m_isInitOrder);
};
