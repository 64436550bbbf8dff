/*
 * Adapts the data layer to the domain's BalanceRepository interface, so use cases depend only on
 * that interface. Each call returns the source's coroutine task without awaiting it, so the work
 * runs only when the caller awaits it. The source is dereferenced at call time, so it must be
 * non-null.
 */
#pragma once

#include <memory>

#include "feature_billing/src/data/balance_data_source.h"
#include "feature_billing/src/domain/repositories/balance_repository.h"

// Every operation goes to the data source of the same name, its result unchanged.
class BalanceRepositoryImpl : public BalanceRepository {
public:
    // Shares ownership of the data source with the locator, which registers this as a lazy
    // singleton over it.
    explicit BalanceRepositoryImpl(std::shared_ptr<BalanceDataSource> dataSource)
        : m_dataSource(std::move(dataSource)) {}

    QCoro::Task<Result<BalanceModel>> fetchBalance() override { return m_dataSource->fetchBalance(); }
    QCoro::Task<Result<PaginationResponseModel<OperationModel>>> fetchOperations(QueryMap query) override {
        // Parameters taken by value are moved on, so no further copy of the query or body is made
        // here.
        return m_dataSource->fetchOperations(std::move(query));
    }
    QCoro::Task<Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() override {
        return m_dataSource->fetchSubscriptions();
    }
    QCoro::Task<Result<QList<PaymentModel>>> fetchPaymentMethods() override {
        return m_dataSource->fetchPaymentMethods();
    }
    QCoro::Task<Result<CalcAmountModel>> calcOrderAmount(BodyMap body) override {
        return m_dataSource->calcOrderAmount(std::move(body));
    }
    QCoro::Task<Result<bool>> createOrder(BodyMap body) override { return m_dataSource->createOrder(std::move(body)); }
    QCoro::Task<Result<QString>> pay(BodyMap body) override { return m_dataSource->pay(std::move(body)); }
    QCoro::Task<Result<PartnerProgramInfoModel>> fetchPartnerProgramInfo() override {
        return m_dataSource->fetchPartnerProgramInfo();
    }
    QCoro::Task<Result<PartnerCouponsModel>> fetchPartnerCoupons() override {
        return m_dataSource->fetchPartnerCoupons();
    }
    QCoro::Task<Result<bool>> createPartnerCoupon() override { return m_dataSource->createPartnerCoupon(); }

private:
    std::shared_ptr<BalanceDataSource> m_dataSource;
};
