/*
 * Declares the order-list use case over OrdersRepository::fetchOrders.
 */
#pragma once

#include "domain/repositories/orders_repository.h"
#include "domain/forwarding_use_case.h"

TAVRINOR_FORWARDING_USE_CASE(FetchOrdersUseCase, &OrdersRepository::fetchOrders)
