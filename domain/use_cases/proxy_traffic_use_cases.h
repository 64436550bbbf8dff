/*
 * Declares use cases over ProxyTrafficRepository to save a checkpoint with its traffic, read all
 * traffic, and read or clear the checkpoint.
 */
#pragma once

#include "domain/repositories/proxy_traffic_repository.h"
#include "domain/forwarding_use_case.h"

TAVRINOR_FORWARDING_USE_CASE(SaveProxyTrafficUseCase, &ProxyTrafficRepository::save)
TAVRINOR_FORWARDING_USE_CASE(FetchProxyTrafficUseCase, &ProxyTrafficRepository::fetchAll)
TAVRINOR_FORWARDING_USE_CASE(FetchProxyTrafficCheckpointUseCase, &ProxyTrafficRepository::fetchCheckpoint)
TAVRINOR_FORWARDING_USE_CASE(ClearProxyTrafficCheckpointUseCase, &ProxyTrafficRepository::clearCheckpoint)
