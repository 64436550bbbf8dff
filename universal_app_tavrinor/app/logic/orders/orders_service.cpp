/*
 * Holds the paged list of orders and its two flags, and loads each page through the fetch-orders
 * use case wrapped by the network request handler. init empties everything and awaits the first
 * page with isInitOrder raised; fetchOrders asks from the current length of the list and appends
 * what comes back. A generation counter, bumped by every emptying, tells a reply whether the list
 * it was asked for still exists, and m_isFetching guards only the current generation, so an
 * emptying lets a new request start at once.
 */
#include "universal_app_tavrinor/app/logic/orders/orders_service.h"

#include <QPointer>

#include "universal_app_tavrinor/app/logic/common/property_update_group.h"
#include "universal_app_tavrinor/app/logic/injection/app_use_cases.h"
#include "universal_app_tavrinor/app/logic/network/network_request_handler.h"

namespace {

// The role names QML reads from each row, each with the getter of its OrderModel field.
QList<ListModel<OrderModel>::Role> orderRoles() {
    return {{"orderId", [](const OrderModel &o) { return QVariant(o.id); }},
            {"createDate", [](const OrderModel &o) { return QVariant(o.createDate); }},
            {"ipType", [](const OrderModel &o) { return QVariant(o.ipType); }},
            {"ipVersion", [](const OrderModel &o) { return QVariant(o.ipVersion); }},
            {"countryId", [](const OrderModel &o) { return QVariant(o.countryId); }},
            {"proxyCount", [](const OrderModel &o) { return QVariant(o.proxyCount); }},
            {"earliestDateEnd", [](const OrderModel &o) { return QVariant(o.earliestDateEnd); }}};
}

}  // namespace

OrdersService::OrdersService(std::shared_ptr<AppUseCases> useCases, QObject *parent)
    : QObject(parent), m_useCases(std::move(useCases)), m_orders(orderRoles()) {}

OrdersService::~OrdersService() = default;

QCoro::Task<void> OrdersService::init() {
    // The service may be destroyed while the first page is awaited; the flag is touched afterwards
    // only if it still exists.
    QPointer<OrdersService> self(this);
    clearData();
    m_isInitOrder = true;
    try {
        auto fetching = fetchOrders();
        co_await std::move(fetching);
    } catch (...) {
        if (self) m_isInitOrder = false;
        throw;
    }
    if (self) m_isInitOrder = false;
}

void OrdersService::emptyList() {
    // Any page still awaited now sees a different generation and is dropped on arrival.
    ++m_generation;
    m_isFetching = false;
    m_orders.clear();
}

void OrdersService::clearData() {
    const PropertyUpdateGroup together;
    emptyList();
    m_isMoreOrder = true;
    m_isInitOrder = true;
}

QCoro::Task<bool> OrdersService::fetchOrders(bool isClear) {
    // Emptying first bumps the generation and clears m_isFetching, so a clearing fetch is never
    // refused because of an older page still on its way.
    if (isClear) emptyList();
    if (m_isFetching) co_return false;
    QPointer<OrdersService> self(this);
    const quint64 generation = m_generation;
    m_isFetching = true;
    // The offset is the length of the list: with 100 orders loaded, the request asks limit 50,
    // offset 100.
    const QueryMap query{{"limit", kOrderPageLimit}, {"offset", m_orders.size()}};
    std::optional<PaginationResponseModel<OrderModel>> page;
    try {
        auto handling = NetworkRequestHandler::handle(
            [useCase = m_useCases->fetchOrdersUseCase.get(), query] { return useCase->execute(query); });
        page = co_await std::move(handling);
    } catch (...) {
        // A stale request must not clear the flag, which may belong to a newer request of the
        // current generation.
        if (self && m_generation == generation) m_isFetching = false;
        throw;
    }
    if (!self || m_generation != generation) co_return false;  // the list was emptied meanwhile
    m_isFetching = false;
    // No page: the list and isMoreOrder stay as they were.
    if (!page) co_return false;
    const PropertyUpdateGroup together;
    m_orders.append(page->items);
    // The last page clears isMoreOrder, which stops the store's paging.
    m_isMoreOrder = page->isNext;
    co_return true;
}
