#pragma once

#include <optional>

#include "data/network/mappers/envelope_status.h"

// {"status", "success", "errors", "message", "data": item}
template <typename T>
struct DataResponse : EnvelopeStatus {
    std::optional<T> data;
};
