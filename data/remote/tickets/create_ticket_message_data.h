#pragma once

#include <QString>

#include "data/network/mappers/transfer_record.h"

// The body of a reply in a ticket.
struct CreateTicketMessageData {
    QString text{};

    TAVRINOR_RECORD(CreateTicketMessageData, text)
    TAVRINOR_JSON_KEYS(CreateTicketMessageData, "text")
};
