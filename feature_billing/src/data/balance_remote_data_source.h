#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>

#include "feature_billing/src/data/balance_api_service.h"
#include "feature_billing/src/data/balance_data_source.h"
#include "shared/enums/subscription_type.h"
#include "shared/flavor.h"

// The billing endpoints turned into entities; every failure comes back as the
// failure side (kind unknown for anything but the client's own failures), and
// a failure never yields part of a result.
class BalanceRemoteDataSource : public BalanceDataSource {
public:
    explicit BalanceRemoteDataSource(std::shared_ptr<BalanceApiService> service) : m_service(std::move(service)) {}

    // A null body gives the empty balance.
    QCoro::Task<Result<BalanceModel>> fetchBalance() override;
    // isNext when the page holds as many operations as the query's "limit"
    // (100 without one).
    QCoro::Task<Result<PaginationResponseModel<OperationModel>>> fetchOperations(QueryMap query) override;
    // Logs "Subscriptions fetched" when the table arrives, then parseSubscriptions.
    QCoro::Task<Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() override;
    QCoro::Task<Result<QList<PaymentModel>>> fetchPaymentMethods() override;
    // The first calculation of the answer; an empty answer fails.
    QCoro::Task<Result<CalcAmountModel>> calcOrderAmount(BodyMap body) override;
    // Logs "Create order completed: " with the answer; true whatever it holds.
    QCoro::Task<Result<bool>> createOrder(BodyMap body) override;
    // A numeric "amount" (hundredths) goes out rounded to a whole number, as a
    // floating-point number; a non-finite one fails before anything is sent.
    // Yields paymentPageUrl of the answer.
    QCoro::Task<Result<QString>> pay(BodyMap body) override;
    QCoro::Task<Result<PartnerProgramInfoModel>> fetchPartnerProgramInfo() override;
    QCoro::Task<Result<PartnerCouponsModel>> fetchPartnerCoupons() override;
    // True whatever the answer holds.
    QCoro::Task<Result<bool>> createPartnerCoupon() override;

    // The price table: one group per key in the table's order, then the fixed
    // MTProto group when the table has none. Throws on an unknown key, a row
    // whose "quantity" is not a list of at least two integers, a "period" that
    // is not an integer, or any member of the wrong type.
    static QList<GroupeInfoSubModel> parseSubscriptions(const nlohmann::ordered_json &table);
    // Throws std::invalid_argument("Unknown subscription type: <key>") for a key not in the table.
    static SubscriptionType mapKeyToType(const QString &key);

    // The payment page of a "/payment" answer: "redirect"."url", in the develop
    // flavor for a "get" redirect with its "fields" merged into the query.
    // Only an absolute http or https address with a host is accepted (no other
    // handler may ever be launched); anything else throws.
    static QString paymentPageUrl(const nlohmann::ordered_json &response, Flavor flavor);
    // `url` with `fields` merged into its query: the existing parameters (a
    // repeated key keeps its first place and last value), each field replacing
    // the parameter of its name or appended; keys and values percent-encoded,
    // so no value can add or split parameters. Everything outside the query
    // stays as it was sent.
    static QString mergeQuery(const QString &url, const nlohmann::ordered_json &fields);

private:
    std::shared_ptr<BalanceApiService> m_service;
};
