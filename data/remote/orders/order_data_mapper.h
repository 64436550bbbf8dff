#pragma once

#include <optional>

#include "data/remote/orders/order_data.h"
#include "domain/entities/order_model.h"

// OrderData → OrderModel, each missing field as the entity's default
// (ipType 1, ipVersion 4, zero and empty texts); "received" is dropped.
class OrderDataMapper {
public:
    static OrderModel toModel(const std::optional<OrderData> &data);
};
