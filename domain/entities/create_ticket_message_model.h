#pragma once

#include <QString>

#include "shared/record.h"

// A reply in a ticket.
struct CreateTicketMessageModel {
    QString text{};

    TAVRINOR_RECORD(CreateTicketMessageModel, text)
};
