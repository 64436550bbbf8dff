#pragma once

#include <QString>
#include <optional>

#include "shared/enum_traits.h"

// Status of a bought proxy.
TAVRINOR_ENUM(StatusProxy, active, expired, inactive, deleted)

struct StatusProxyPayload {
    QString status;  // the backend's status text
};

const StatusProxyPayload &payload(StatusProxy value);
std::optional<StatusProxy> statusProxyFromStatus(const QString &status);
