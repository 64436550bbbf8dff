#include "feature_billing/src/data/mappers/balance_data_mapper.h"

BalanceModel BalanceDataMapper::toModel(const std::optional<BalanceData> &data) {
    if (!data) return {};
    // The balance arrives in hundredths; the partner balance as shown.
    return BalanceModel{.balance = data->balance.value_or(0) / 100, .partnerBalance = data->partnerBalance.value_or(0)};
}
