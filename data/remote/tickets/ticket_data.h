#pragma once

#include <QString>
#include <optional>

#include "data/network/mappers/transfer_record.h"

// One ticket as the backend sends it.
struct TicketData {
    std::optional<qint64> id{};
    std::optional<QString> titleQustion{};  // the subject
    std::optional<QString> titleAnswer{};   // the first message; the entity does not carry it
    std::optional<qint64> department{};
    std::optional<QString> createDate{};
    std::optional<QString> updateDate{};
    std::optional<bool> newMessages{};
    std::optional<bool> closed{};

    TAVRINOR_RECORD(TicketData, id, titleQustion, titleAnswer, department, createDate, updateDate, newMessages, closed)
    TAVRINOR_JSON_KEYS(TicketData, "id", "title", "first_message", "department", "create_date", "update_date",
                       "new_messages", "closed")
};
