#pragma once

#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>

#include "data/network/clients/balance_app_server_api_client.h"
#include "feature_billing/src/data/records/balance_data.h"
#include "feature_billing/src/data/records/calc_amount_data.h"
#include "feature_billing/src/data/records/operation_data.h"
#include "feature_billing/src/data/records/partner_coupons_data.h"
#include "feature_billing/src/data/records/partner_program_info_data.h"
#include "feature_billing/src/data/records/payment_data.h"
#include "shared/request_maps.h"

// The balance, payment, price, order and partner-programme endpoints. A
// RemoteException thrown by the client passes through.
class BalanceApiService {
public:
    explicit BalanceApiService(std::shared_ptr<BalanceAppServerApiClient> client) : m_client(std::move(client)) {}

    // GET "/user" → its balance members; a null body is no record at all.
    QCoro::Task<std::optional<BalanceData>> requestFetchBalance();

    // GET "/payments" with the caller's query → a JSON array of OperationData.
    QCoro::Task<QList<OperationData>> requestFetchOperations(QueryMap query) {
        return m_client->request<QList<OperationData>>(RestMethod::get, QStringLiteral("/payments"),
                                                       {.queryParameters = std::move(query)});
    }
    // GET "/landing/table-prices" → the price table as it came.
    QCoro::Task<nlohmann::ordered_json> requestFetchSubscriptions() {
        return m_client->request<nlohmann::ordered_json>(RestMethod::get, QStringLiteral("/landing/table-prices"));
    }
    // GET "/payment-methods" → a JSON array of PaymentData.
    QCoro::Task<QList<PaymentData>> requestFetchPaymentMethods() {
        return m_client->request<QList<PaymentData>>(RestMethod::get, QStringLiteral("/payment-methods"));
    }
    // POST "/order/amounts" with the caller's body → a JSON array of CalcAmountData.
    QCoro::Task<QList<CalcAmountData>> calcAmountOrder(BodyMap body) {
        return m_client->request<QList<CalcAmountData>>(RestMethod::post, QStringLiteral("/order/amounts"),
                                                        {.body = std::move(body)});
    }
    // POST "/order" with the caller's body → the body as it came.
    QCoro::Task<nlohmann::ordered_json> requestCreateOrder(BodyMap body) {
        return m_client->request<nlohmann::ordered_json>(RestMethod::post, QStringLiteral("/order"),
                                                         {.body = std::move(body)});
    }
    // POST "/payment" with the caller's body → the body as it came ("redirect" inside).
    QCoro::Task<nlohmann::ordered_json> requestPay(BodyMap body) {
        return m_client->request<nlohmann::ordered_json>(RestMethod::post, QStringLiteral("/payment"),
                                                         {.body = std::move(body)});
    }
    // GET "/pp/info" → a PartnerProgramInfoData object.
    QCoro::Task<PartnerProgramInfoData> requestFetchPartnerProgramInfo() {
        return m_client->request<PartnerProgramInfoData>(RestMethod::get, QStringLiteral("/pp/info"));
    }
    // GET "/pp/coupons" → a PartnerCouponsData object.
    QCoro::Task<PartnerCouponsData> requestFetchPartnerCoupons() {
        return m_client->request<PartnerCouponsData>(RestMethod::get, QStringLiteral("/pp/coupons"));
    }
    // POST "/pp/coupon" without a body → the body as it came.
    QCoro::Task<nlohmann::ordered_json> requestCreatePartnerCoupon() {
        return m_client->request<nlohmann::ordered_json>(RestMethod::post, QStringLiteral("/pp/coupon"));
    }

private:
    std::shared_ptr<BalanceAppServerApiClient> m_client;
};
