/*
 * Abstract source of order pages; the remote data source implements it and the repository calls
 * it.
 */
#pragma once

#include <QCoroTask>

#include "domain/entities/order_model.h"
#include "domain/entities/pagination_response_model.h"
#include "shared/request_maps.h"
#include "shared/result.h"

// Where the orders come from.
class OrdersDataSource {
public:
    virtual ~OrdersDataSource() = default;

    virtual QCoro::Task<Result<PaginationResponseModel<OrderModel>>> fetchOrders(QueryMap query) = 0;
};
