#pragma once

#include <QCoroSignal>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "feature_billing/src/domain/repositories/balance_repository.h"
#include "feature_billing/src/domain/repositories/extend_repository.h"
#include "support/test_gate.h"

namespace billingtest {

inline RemoteExceptionPtr failure() { return makeRemoteException(RemoteExceptionKind::serverUndefined, 500); }

// The prices of a test: the MTProto price 1.50 a proxy; the coupon "SAVE15"
// takes 15 % off 10.00; any other coupon is priced at 0 % (refused).
inline std::optional<CalcAmountModel> scriptedPrices(const BodyMap &body) {
    if (body.contains("coupon")) {
        const bool known = body["coupon"] == "SAVE15";
        return CalcAmountModel{known ? 8.5 : 10.0, 10.0,
                               CouponModel{QString::fromStdString(body["coupon"].get<std::string>()), known ? 15.0 : 0},
                               1};
    }
    return CalcAmountModel{1.5 * body["orders"][0]["quantity"].get<double>(), 0, {}, 0};
}

// The billing endpoints of a test. The balance comes from `balance`; the
// price list, the order prices and the order answer as scripted (a failure
// while unscripted). Every purchase call is recorded in `calls` as
// "operation <body as JSON>". While a gate is set for an operation
// ("fetchBalance", "calcOrderAmount", "createOrder"), its calls wait until
// the gate opens.
class FakeBalanceRepository : public BalanceRepository {
public:
    double balance = 12.5;
    bool balanceFails = false;
    QPointer<test::Gate> gate;  // fetchBalance's, kept for its first users
    QHash<QString, QPointer<test::Gate>> gates;
    int balanceCalls = 0;
    std::optional<QList<GroupeInfoSubModel>> subscriptions;
    std::function<std::optional<CalcAmountModel>(const BodyMap &)> amounts;
    bool orderSucceeds = false;
    // The history of operations, one page; a failure while unset.
    std::optional<QList<OperationModel>> operations;
    QStringList calls;
    // Where each call is also noted, to see it among other repositories' calls.
    QStringList *events = nullptr;

    QCoro::Task<Result<BalanceModel>> fetchBalance() override {
        ++balanceCalls;
        note(QStringLiteral("fetchBalance"));
        if (gate) {
            auto opened = qCoro(gate.data(), &test::Gate::opened);
            co_await std::move(opened);
        }
        auto held = pass(QStringLiteral("fetchBalance"));
        co_await std::move(held);
        if (balanceFails) co_return failure();
        co_return BalanceModel{balance, 0};
    }
    QCoro::Task<Result<PaginationResponseModel<OperationModel>>> fetchOperations(QueryMap) override {
        note(QStringLiteral("fetchOperations"));
        if (!operations) co_return failure();
        co_return PaginationResponseModel<OperationModel>{*operations, false};
    }
    QCoro::Task<Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() override {
        note(QStringLiteral("fetchSubscriptions"));
        if (!subscriptions) co_return failure();
        co_return *subscriptions;
    }
    QCoro::Task<Result<QList<PaymentModel>>> fetchPaymentMethods() override { co_return failure(); }
    QCoro::Task<Result<CalcAmountModel>> calcOrderAmount(BodyMap body) override {
        record(QStringLiteral("calcOrderAmount"), body);
        auto held = pass(QStringLiteral("calcOrderAmount"));
        co_await std::move(held);
        const std::optional<CalcAmountModel> answer = amounts ? amounts(body) : std::nullopt;
        if (!answer) co_return failure();
        co_return *answer;
    }
    QCoro::Task<Result<bool>> createOrder(BodyMap body) override {
        record(QStringLiteral("createOrder"), body);
        auto held = pass(QStringLiteral("createOrder"));
        co_await std::move(held);
        if (!orderSucceeds) co_return failure();
        co_return true;
    }
    QCoro::Task<Result<QString>> pay(BodyMap) override { co_return failure(); }
    QCoro::Task<Result<PartnerProgramInfoModel>> fetchPartnerProgramInfo() override { co_return failure(); }
    QCoro::Task<Result<PartnerCouponsModel>> fetchPartnerCoupons() override { co_return failure(); }
    QCoro::Task<Result<bool>> createPartnerCoupon() override { co_return failure(); }

    // The calls of one operation, their bodies only.
    QStringList bodiesOf(const QString &operation) const {
        QStringList bodies;
        for (const QString &call : calls)
            if (call.startsWith(operation + QLatin1Char(' '))) bodies.append(call.mid(operation.size() + 1));
        return bodies;
    }

private:
    void note(const QString &call) {
        if (events) events->append(call);
    }
    void record(const QString &operation, const BodyMap &body) {
        const QString call = operation + QLatin1Char(' ') + QString::fromStdString(body.dump());
        calls.append(call);
        note(operation);
    }
    QCoro::Task<void> pass(QString operation) {
        if (QPointer<test::Gate> held = gates.value(operation)) {
            auto opened = qCoro(held.data(), &test::Gate::opened);
            co_await std::move(opened);
        }
    }
};

// The renewal endpoints, all failing: the billing use-case bundle needs them.
class FakeExtendRepository : public ExtendRepository {
public:
    QCoro::Task<Result<bool>> renewProxies(BodyMap) override { co_return failure(); }
    QCoro::Task<Result<bool>> autorenewProxies(BodyMap) override { co_return failure(); }
    QCoro::Task<Result<bool>> autorenewProxy(BodyMap, qint64) override { co_return failure(); }
};

}  // namespace billingtest
