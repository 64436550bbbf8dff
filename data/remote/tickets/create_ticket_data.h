#pragma once

#include <QString>

#include "data/network/mappers/transfer_record.h"

// The body of POST "/ticket".
struct CreateTicketData {
    QString title{};
    QString text{};
    qint64 department = 0;  // the department's wire id

    TAVRINOR_RECORD(CreateTicketData, title, text, department)
    TAVRINOR_JSON_KEYS(CreateTicketData, "title", "text", "department")
};
