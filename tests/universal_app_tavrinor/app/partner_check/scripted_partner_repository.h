/*
 * Stands in for BalanceRepository in the partner tests. Each answer is built from the public
 * members at the moment of the call, and each partner call appends its name to `calls`. The two
 * loads wait on loadGate while holdLoads is set, and creation waits on createGate while holdCreate
 * is set. The balance comes from the two balance fields, while operations, subscriptions, payment
 * methods and ordering always refuse. useCasesOver wraps the repository in the four use cases the
 * partner store needs.
 */
#pragma once

#include <QCoroSignal>
#include <QStringList>
#include <functional>
#include <memory>

#include "feature_billing/src/domain/repositories/balance_repository.h"
#include "feature_billing/src/domain/use_cases/billing_use_cases.h"
#include "support/test_gate.h"

namespace partnertest {

// The shared failing answer: a server error of kind serverUndefined with status 500.
inline RemoteExceptionPtr refused() { return makeRemoteException(RemoteExceptionKind::serverUndefined, 500); }

// The partner programme's endpoints (and the balance) of one user: answers
// from the members at the moment of the call, every call recorded; while
// `holdLoads` / `holdCreate` the answers wait for their gate.
class ScriptedPartnerRepository : public BalanceRepository {
public:
    QStringList calls;
    PartnerProgramInfoModel info{};
    PartnerCouponsModel coupons{};
    bool failInfo = false;
    bool failCoupons = false;
    // Creation succeeds with `true` unless a test sets another answer.
    Result<bool> createAnswer = true;
    // A coupon the backend adds on a successful creation (none when empty).
    QString createdCoupon{};
    double balance = 0;
    double partnerBalance = 0;
    bool holdLoads = false;
    test::Gate loadGate;
    bool holdCreate = false;
    test::Gate createGate;

    QCoro::Task<Result<BalanceModel>> fetchBalance() override { co_return BalanceModel{balance, partnerBalance}; }
    QCoro::Task<Result<PaginationResponseModel<OperationModel>>> fetchOperations(QueryMap) override {
        co_return refused();
    }
    QCoro::Task<Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() override { co_return refused(); }
    QCoro::Task<Result<QList<PaymentModel>>> fetchPaymentMethods() override { co_return refused(); }
    QCoro::Task<Result<CalcAmountModel>> calcOrderAmount(BodyMap) override { co_return refused(); }
    QCoro::Task<Result<bool>> createOrder(BodyMap) override { co_return refused(); }
    QCoro::Task<Result<QString>> pay(BodyMap) override { co_return refused(); }

    QCoro::Task<Result<PartnerProgramInfoModel>> fetchPartnerProgramInfo() override {
        calls.append(QStringLiteral("fetchInfo"));
        // Waits for the gate's next `opened` signal. Both loads wait on the same gate, so one
        // opening releases both, while a call made after that opening waits for the next one.
        if (holdLoads) co_await qCoro(&loadGate, &test::Gate::opened);
        if (failInfo) co_return refused();
        co_return info;
    }
    QCoro::Task<Result<PartnerCouponsModel>> fetchPartnerCoupons() override {
        calls.append(QStringLiteral("fetchCoupons"));
        if (holdLoads) co_await qCoro(&loadGate, &test::Gate::opened);
        if (failCoupons) co_return refused();
        co_return coupons;
    }
    QCoro::Task<Result<bool>> createPartnerCoupon() override {
        calls.append(QStringLiteral("createCoupon"));
        if (holdCreate) co_await qCoro(&createGate, &test::Gate::opened);
        // The new coupon is appended only when the answer is a success with value true, so the
        // reload after creation finds it.
        if (createAnswer.isSuccess() && createAnswer.value() && !createdCoupon.isEmpty())
            coupons.coupons.append(createdCoupon);
        co_return createAnswer;
    }

    // The partner use cases over this repository (the others are absent).
    static BillingUseCases useCasesOver(const std::shared_ptr<ScriptedPartnerRepository> &repository) {
        // Any use case not set here stays at its default.
        BillingUseCases useCases;
        useCases.fetchBalanceUseCase = std::make_shared<FetchBalanceseCase>(repository);
        useCases.fetchPartnerProgramInfoUseCase = std::make_shared<FetchPartnerProgramInfoUseCase>(repository);
        useCases.fetchPartnerCouponsUseCase = std::make_shared<FetchPartnerCouponsUseCase>(repository);
        useCases.createPartnerCouponUseCase = std::make_shared<CreatePartnerCouponUseCase>(repository);
        return useCases;
    }
};

}  // namespace partnertest
