#pragma once

#include <QList>
#include <optional>

#include "data/network/mappers/envelope_status.h"

// {"status", "success", "errors", "message", "isNext", "page", "data": [items]}
template <typename T>
struct PaginationDataResponse : EnvelopeStatus {
    std::optional<bool> isNext;
    std::optional<qint64> page;
    std::optional<QList<T>> data;
};
