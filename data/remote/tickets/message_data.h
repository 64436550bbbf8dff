#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"
#include "data/remote/tickets/message_manager_data.h"

// One message of a ticket; `manager` only for staff messages (a non-null
// "manager" must be an object).
struct MessageData {
    std::optional<qint64> id{};
    std::optional<QString> text{};
    std::optional<MessageManagerData> manager{};
    std::optional<QString> createDate{};
    std::optional<bool> viewed{};

    TAVRINOR_RECORD(MessageData, id, text, manager, createDate, viewed)
    TAVRINOR_JSON_KEYS(MessageData, "id", "text", "manager", "create_date", "viewed")
};
