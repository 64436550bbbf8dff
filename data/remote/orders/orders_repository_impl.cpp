/*
 * Defines the repository's constructor, which stores the remote source alone.
 */
#include "data/remote/orders/orders_repository_impl.h"

OrdersRepositoryImpl::OrdersRepositoryImpl(std::shared_ptr<OrdersDataSource> remote,
                                           const std::shared_ptr<OrdersMockDataSource> & /*mock*/)
    : m_remote(std::move(remote)) {}
