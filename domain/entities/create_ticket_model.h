#pragma once

#include <QString>

#include "shared/enums/support_department_type.h"
#include "shared/record.h"

// A new ticket as the user entered it.
struct CreateTicketModel {
    QString name{};  // the subject
    QString text{};  // the first message
    SupportDepartmentType department = SupportDepartmentType::support;

    TAVRINOR_RECORD(CreateTicketModel, name, text, department)
};
