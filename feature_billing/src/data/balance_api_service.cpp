#include "feature_billing/src/data/balance_api_service.h"

QCoro::Task<std::optional<BalanceData>> BalanceApiService::requestFetchBalance() {
    // Stored before it is awaited: see the note on RestApiClient::request.
    auto sent = m_client->request<nlohmann::ordered_json>(RestMethod::get, QStringLiteral("/user"));
    const nlohmann::ordered_json body = co_await std::move(sent);
    if (body.is_null()) co_return std::nullopt;
    co_return BalanceData::fromJson(JsonReaders::requireObject(body, "body"));
}
