#pragma once

#include <QList>
#include <nlohmann/json.hpp>

#include "data/mock/proxy_mock_data.h"
#include "domain/entities/order_model.h"

// Sample orders read from a fixed payload when the mock is created, without
// any network traffic; they never change. The orders repository's
// registration creates it beside the remote source, which serves every call.
class OrdersMockDataSource {
public:
    // Reads every order with the order record reader and mapper. A payload
    // that does not read logs two error entries and the failure is rethrown,
    // so whatever needed the mock is not built.
    explicit OrdersMockDataSource(const nlohmann::ordered_json &payload = ProxyMockData::successOrdersModel());

    const QList<OrderModel> &orders() const { return m_orders; }

private:
    QList<OrderModel> m_orders;
};
