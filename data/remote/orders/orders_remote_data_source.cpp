/*
 * Fetches one page of orders, maps each record to OrderModel and lets resultOf turn the outcome
 * into a Result.
 */
#include "data/remote/orders/orders_remote_data_source.h"

#include "data/network/mappers/pagination_page.h"
#include "data/network/result_of.h"
#include "data/remote/orders/order_data_mapper.h"

QCoro::Task<Result<PaginationResponseModel<OrderModel>>> OrdersRemoteDataSource::fetchOrders(QueryMap query) {
    // The request gets a copy of the query before the original is moved into the lambda, which
    // needs it again for the page's limit.
    auto request = m_service->requestFetchOrders(query);
    return resultOf(std::move(request), [query = std::move(query)](const QList<OrderData> &orders) {
        return paginationPage(orders, &OrderDataMapper::toModel, query, defaultLimit);
    });
}
