#pragma once

#include <QString>
#include <optional>

#include "shared/enum_traits.h"

TAVRINOR_ENUM(SessionState, unauthorized, guest, authenticated)

// Unknown stored text gives no value.
inline std::optional<SessionState> sessionStateFromStoredName(const QString &stored) {
    return enumFromName<SessionState>(stored);
}
