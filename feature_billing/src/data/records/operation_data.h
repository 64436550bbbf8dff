#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// One payment into the balance; "amount" is text formatted by the backend.
struct OperationData {
    std::optional<qint64> id{};
    std::optional<QString> amount{};
    std::optional<QString> paymentSystem{};
    std::optional<QString> payDate{};

    TAVRINOR_RECORD(OperationData, id, amount, paymentSystem, payDate)
    TAVRINOR_JSON_KEYS(OperationData, "id", "amount", "payment_system", "pay_date")
};
