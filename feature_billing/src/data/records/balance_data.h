#pragma once

#include <optional>

#include "data/network/mappers/transfer_record.h"

// The balance figures of GET "/user": "balance" in hundredths, "partner_balance" as shown.
struct BalanceData {
    std::optional<double> balance{};
    std::optional<double> partnerBalance{};

    TAVRINOR_RECORD(BalanceData, balance, partnerBalance)
    TAVRINOR_JSON_KEYS(BalanceData, "balance", "partner_balance")
};
