#pragma once

#include <memory>

#include "data/remote/orders/orders_api_service.h"
#include "data/remote/orders/orders_data_source.h"

// The orders from the backend, as pages of OrderModel.
class OrdersRemoteDataSource : public OrdersDataSource {
public:
    static constexpr qint64 defaultLimit = 50;

    explicit OrdersRemoteDataSource(std::shared_ptr<OrdersApiService> service) : m_service(std::move(service)) {}

    // isNext: as many orders as "limit" asked for (50 without one). A body of
    // another shape or a "limit" that is not an integer: kind unknown.
    QCoro::Task<Result<PaginationResponseModel<OrderModel>>> fetchOrders(QueryMap query) override;

private:
    std::shared_ptr<OrdersApiService> m_service;
};
