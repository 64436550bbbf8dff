/*
 * Holds a shared orders REST client and turns a query map into one typed GET request; decoding the
 * body into OrderData records is the client's job, chosen by the template argument.
 */
#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>

#include "data/network/clients/orders_app_server_api_client.h"
#include "data/remote/orders/order_data.h"
#include "shared/request_maps.h"

// The orders endpoint.
class OrdersApiService {
public:
    explicit OrdersApiService(std::shared_ptr<OrdersAppServerApiClient> client) : m_client(std::move(client)) {}

    // GET "/orders" → a JSON array of OrderData.
    QCoro::Task<QList<OrderData>> requestFetchOrders(QueryMap query) {
        // The query is moved into the request options and nothing else is set.
        return m_client->request<QList<OrderData>>(RestMethod::get, QStringLiteral("/orders"),
                                                   {.queryParameters = std::move(query)});
    }

private:
    // Shared, so other owners can use the same client.
    std::shared_ptr<OrdersAppServerApiClient> m_client;
};
