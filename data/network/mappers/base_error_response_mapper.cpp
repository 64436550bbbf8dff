/*
 * Chooses an error-body mapper from the shape of the JSON and turns the body into the message
 * object of a ServerError. fromType decides by the body's type and, for objects, by the first
 * entry; the chosen mapper then builds the message object.
 */
#include "data/network/mappers/base_error_response_mapper.h"

namespace {
nlohmann::ordered_json single(const nlohmann::ordered_json &body) {
    nlohmann::ordered_json messages = nlohmann::ordered_json::object();
    // Example: the text "Token expired" becomes {"error": "Token expired"}.
    messages["error"] = body;
    return messages;
}
}  // namespace

std::unique_ptr<BaseErrorResponseMapper> BaseErrorResponseMapper::fromType(const nlohmann::ordered_json &body) {
    if (body.is_string()) return std::make_unique<LineErrorMapper>();
    if (body.is_object()) {
        if (body.empty()) throw ErrorBodyFormatError("error body: an object without entries");
        // Only the first entry is inspected. A mixed object such as {"a": ["x"], "b": "y"}
        // therefore goes to JsonArrayErrorMapper and throws on "b".
        if (body.begin().value().is_string()) return std::make_unique<JsonObjectErrorMapper>();
        return std::make_unique<JsonArrayErrorMapper>();
    }
    if (body.is_array()) return std::make_unique<ArrayJsonErrorMapper>();
    return std::make_unique<LineErrorMapper>();
}

ServerError BaseErrorResponseMapper::normalize(const nlohmann::ordered_json &body) { return fromType(body)->map(body); }

ServerError LineErrorMapper::map(const nlohmann::ordered_json &body) const { return ServerError(single(body)); }

ServerError JsonObjectErrorMapper::map(const nlohmann::ordered_json &body) const { return ServerError(body); }

ServerError JsonArrayErrorMapper::map(const nlohmann::ordered_json &body) const {
    if (!body.is_object()) throw ErrorBodyFormatError("error body: expected an object");
    nlohmann::ordered_json messages = nlohmann::ordered_json::object();
    for (const auto &[key, value] : body.items()) {
        if (!value.is_array() || value.empty() || !value.front().is_string())
            throw ErrorBodyFormatError("error body: \"" + key + "\" is not a list that starts with text");
        // Only the first message is kept: {"email": ["taken", "too short"]} maps to {"email":
        // "taken"}.
        messages[key] = value.front();
    }
    return ServerError(messages);
}

ServerError ArrayJsonErrorMapper::map(const nlohmann::ordered_json &body) const { return ServerError(single(body)); }
