/*
 * Declares the balance and partner-programme use cases, each paired with one BalanceRepository
 * member: balance, payment history, subscription prices, payment methods, order amount, order
 * creation, payment, partner figures, partner coupons and coupon creation.
 */
#pragma once

#include "feature_billing/src/domain/repositories/balance_repository.h"
#include "domain/forwarding_use_case.h"

/* BillingUseCases and the service locator look this type up as FetchBalanceseCase, so a rename
   must change those lookups too. */
TAVRINOR_FORWARDING_USE_CASE(FetchBalanceseCase, &BalanceRepository::fetchBalance)
TAVRINOR_FORWARDING_USE_CASE(FetchOperationsUseCase, &BalanceRepository::fetchOperations)
TAVRINOR_FORWARDING_USE_CASE(FetchPriceUseCase, &BalanceRepository::fetchSubscriptions)
TAVRINOR_FORWARDING_USE_CASE(FetchPaymentUseCase, &BalanceRepository::fetchPaymentMethods)
TAVRINOR_FORWARDING_USE_CASE(CalcAmountUseCase, &BalanceRepository::calcOrderAmount)
TAVRINOR_FORWARDING_USE_CASE(CreateOrderUseCase, &BalanceRepository::createOrder)
TAVRINOR_FORWARDING_USE_CASE(PayUseCase, &BalanceRepository::pay)
TAVRINOR_FORWARDING_USE_CASE(FetchPartnerProgramInfoUseCase, &BalanceRepository::fetchPartnerProgramInfo)
TAVRINOR_FORWARDING_USE_CASE(FetchPartnerCouponsUseCase, &BalanceRepository::fetchPartnerCoupons)
TAVRINOR_FORWARDING_USE_CASE(CreatePartnerCouponUseCase, &BalanceRepository::createPartnerCoupon)
