/*
 * Declares the three proxy renewal use cases, each paired with the ExtendRepository member it
 * uses.
 */
#pragma once

#include "feature_billing/src/domain/repositories/extend_repository.h"
#include "domain/forwarding_use_case.h"

TAVRINOR_FORWARDING_USE_CASE(RenewProxiesUseCase, &ExtendRepository::renewProxies)
TAVRINOR_FORWARDING_USE_CASE(AutorenewProxiesUseCase, &ExtendRepository::autorenewProxies)
TAVRINOR_FORWARDING_USE_CASE(AutorenewProxyUseCase, &ExtendRepository::autorenewProxy)
