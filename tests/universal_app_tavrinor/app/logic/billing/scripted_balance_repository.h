/*
 * Provides the repository test doubles and row builders for the balance store tests. The scripted
 * balance repository answers from public fields that a test sets beforehand, records each call
 * through its recorder base, and lets a test hold a balance, operations or payment call in flight
 * by installing a gate under that operation's name. Its other endpoints answer the recorder's
 * `failure` result, as every renewal call of the extend repository does.
 */
#pragma once

#include <QCoroSignal>
#include <QMap>
#include <QPointer>
#include <deque>
#include <stdexcept>

#include "domain/fakes/fake_repositories.h"
#include "feature_billing/src/domain/repositories/balance_repository.h"
#include "feature_billing/src/domain/repositories/extend_repository.h"
#include "support/test_gate.h"
#include "universal_app_tavrinor/app/logic/billing/balance_service.h"

namespace billingtest {

// The link the pay endpoint answers with unless a test sets `payAnswer`.
inline const QString kPage = QStringLiteral("https://pay.example.test/checkout?token=t0k3n");

// Ids run from `first` upward and every row has the same amount, method and time, e.g.
// operations(500, 2) gives ids 500 and 501.
inline QList<OperationModel> operations(qint64 first, qsizetype count) {
    QList<OperationModel> list;
    for (qsizetype i = 0; i < count; ++i)
        list.append(OperationModel{first + i, QStringLiteral("10.00"), QStringLiteral("card"),
                                   QStringLiteral("2024-02-01T10:05:00")});
    return list;
}

// A page counts as full exactly when it holds the service's page size. A page of 100 then leaves
// more to load, and 99 does not.
inline Result<PaginationResponseModel<OperationModel>> page(QList<OperationModel> items) {
    const bool full = items.size() == BalanceService::operationsPageSize;
    return PaginationResponseModel<OperationModel>{std::move(items), full};
}

// Only the id and the two names are set; every other field keeps its default.
inline PaymentMethodModel method(qint64 id, const char *en, const char *ru) {
    return PaymentMethodModel{.id = id, .nameEn = QString::fromUtf8(en), .nameRu = QString::fromUtf8(ru)};
}

// The balance endpoints of a test. Each call is recorded as "<operation>
// <arguments>" and, while `gates` holds a gate for the operation's name,
// waits until that gate opens.
// Operations answer the pages put in, in order (an empty page once they are
// used up); the payment answers `payAnswer`.
class ScriptedBalanceRepository : public BalanceRepository, public DomainFakes::Recorder {
public:
    // Returned by fetchBalance; the store tests read 12.5 and 3.25 from it.
    BalanceModel balance{12.5, 3.25};
    // Checked after the gate step, so the throw happens when a held call is released.
    bool throwOnBalance = false;
    // Consumed from the front, one answer per operations call.
    std::deque<Result<PaginationResponseModel<OperationModel>>> pages;
    QList<PaymentModel> systems;
    // May be a link or a failure result.
    Result<QString> payAnswer = kPage;
    // Every payment body in arrival order. The call appends its body before waiting, so a held
    // payment's body is already visible.
    QList<BodyMap> bodies;

    QCoro::Task<Result<BalanceModel>> fetchBalance() override {
        record("fetchBalance");
        // The call is recorded before it waits, so a test can wait for the record and know the
        // request is held.
        auto held = pass("fetchBalance");
        co_await std::move(held);
        if (throwOnBalance) throw std::runtime_error("balance step broke");
        BalanceModel answer = balance;
        co_return answer;
    }
    QCoro::Task<Result<PaginationResponseModel<OperationModel>>> fetchOperations(QueryMap q) override {
        record("fetchOperations", q);
        auto held = pass("fetchOperations");
        co_await std::move(held);
        if (pages.empty()) co_return page({});
        auto answer = pages.front();
        pages.pop_front();
        co_return answer;
    }
    QCoro::Task<Result<QList<PaymentModel>>> fetchPaymentMethods() override {
        record("fetchPaymentMethods");
        QList<PaymentModel> answer = systems;  // co_return of a member moves it
        co_return answer;
    }
    QCoro::Task<Result<QString>> pay(BodyMap body) override {
        record("pay");
        bodies.append(body);
        auto held = pass("pay");
        co_await std::move(held);
        Result<QString> answer = payAnswer;  // co_return of a member moves it
        co_return answer;
    }
    QCoro::Task<Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() override { co_return failure; }
    QCoro::Task<Result<CalcAmountModel>> calcOrderAmount(BodyMap) override { co_return failure; }
    QCoro::Task<Result<bool>> createOrder(BodyMap) override { co_return failure; }
    QCoro::Task<Result<PartnerProgramInfoModel>> fetchPartnerProgramInfo() override { co_return failure; }
    QCoro::Task<Result<PartnerCouponsModel>> fetchPartnerCoupons() override { co_return failure; }
    QCoro::Task<Result<bool>> createPartnerCoupon() override { co_return failure; }

    // Held through QPointer: a gate destroyed with the test's stack frame reads as null, and calls
    // stop waiting on it.
    QMap<QString, QPointer<test::Gate>> gates;

private:
    QCoro::Task<void> pass(const char *operation) {
        // A missing entry yields a null pointer, so the call goes straight on.
        const QPointer<test::Gate> gate = gates.value(QString::fromLatin1(operation));
        if (!gate) co_return;
        // Waits for the next `opened` emission, so only a gate opened after the call arrived
        // releases it.
        auto opened = qCoro(gate.data(), &test::Gate::opened);
        co_await std::move(opened);
    }
};

// Renewals are not the balance pages' business: every call fails.
class FailingExtendRepository : public ExtendRepository, public DomainFakes::Recorder {
public:
    QCoro::Task<Result<bool>> renewProxies(BodyMap) override { co_return failure; }
    QCoro::Task<Result<bool>> autorenewProxies(BodyMap) override { co_return failure; }
    QCoro::Task<Result<bool>> autorenewProxy(BodyMap, qint64) override { co_return failure; }
};

}  // namespace billingtest
