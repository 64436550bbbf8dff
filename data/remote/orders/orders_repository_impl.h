#pragma once

#include <memory>

#include "data/remote/orders/orders_data_source.h"
#include "domain/repositories/orders_repository.h"

class OrdersMockDataSource;

// The orders repository: every operation goes to the remote source. It is
// built with the mock source too (creating the mock is part of building the
// repository) but keeps no reference to it.
class OrdersRepositoryImpl : public OrdersRepository {
public:
    explicit OrdersRepositoryImpl(std::shared_ptr<OrdersDataSource> remote,
                                  const std::shared_ptr<OrdersMockDataSource> &mock = nullptr);

    QCoro::Task<Result<PaginationResponseModel<OrderModel>>> fetchOrders(QueryMap query) override {
        return m_remote->fetchOrders(std::move(query));
    }

private:
    std::shared_ptr<OrdersDataSource> m_remote;
};
