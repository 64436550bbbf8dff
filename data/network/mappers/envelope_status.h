#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The four status members that every object envelope may carry.
struct EnvelopeStatus {
    std::optional<qint64> status;    // "status", a number converted to an integer
    std::optional<bool> success;     // "success"
    std::optional<QString> errors;   // "errors"
    std::optional<QString> message;  // "message"

    // Throws JsonTypeError when a present member has the wrong type.
    static EnvelopeStatus read(const nlohmann::ordered_json &object);
};
