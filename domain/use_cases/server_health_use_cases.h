/*
 * Declares the server-health use case over ServerHealthRepository::checkServerHealth.
 */
#pragma once

#include "domain/repositories/server_health_repository.h"
#include "domain/forwarding_use_case.h"

TAVRINOR_FORWARDING_USE_CASE(CheckServerHealthUseCase, &ServerHealthRepository::checkServerHealth)
