#include "data/mock/orders_mock_data_source.h"

#include "data/mock/mock_payload.h"
#include "data/remote/orders/order_data_mapper.h"

OrdersMockDataSource::OrdersMockDataSource(const nlohmann::ordered_json &payload)
    : m_orders(MockPayload::build(QStringLiteral("OrdersDataSource"), [&] {
          return MockPayload::readList<OrderData>(
              payload, [](const OrderData &record) { return OrderDataMapper::toModel(record); });
      })) {}
