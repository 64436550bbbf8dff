#pragma once

#include <QtGlobal>
#include <optional>

#include "shared/enum_traits.h"

// Department of a support ticket.
TAVRINOR_ENUM(SupportDepartmentType, support, refund, recommendation, administration, individualServers)

struct SupportDepartmentTypePayload {
    qint64 id;  // the department number sent with a new ticket
};

const SupportDepartmentTypePayload &payload(SupportDepartmentType value);
std::optional<SupportDepartmentType> supportDepartmentTypeFromId(qint64 id);
