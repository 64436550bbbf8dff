#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "shared/remote_exception.h"

// An error body that cannot be normalised (an empty object; an object whose
// first value is not text while some value is not a non-empty list starting
// with text).
class ErrorBodyFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Normalises a server error body into ServerError::generalMessages.
class BaseErrorResponseMapper {
public:
    virtual ~BaseErrorResponseMapper() = default;
    virtual ServerError map(const nlohmann::ordered_json &body) const = 0;

    // Tested in this order: text; object (by the value of its first entry, in
    // the order the server sent); list; anything else as text.
    static std::unique_ptr<BaseErrorResponseMapper> fromType(const nlohmann::ordered_json &body);

    // fromType(body)->map(body). Throws ErrorBodyFormatError.
    static ServerError normalize(const nlohmann::ordered_json &body);
};

// {"error": body} for a text body or any other scalar.
class LineErrorMapper : public BaseErrorResponseMapper {
public:
    ServerError map(const nlohmann::ordered_json &body) const override;
};

// The object itself, when its first value is text.
class JsonObjectErrorMapper : public BaseErrorResponseMapper {
public:
    ServerError map(const nlohmann::ordered_json &body) const override;
};

// {key: first message of key's list} for every key, in order.
class JsonArrayErrorMapper : public BaseErrorResponseMapper {
public:
    ServerError map(const nlohmann::ordered_json &body) const override;
};

// {"error": list} for a list body.
class ArrayJsonErrorMapper : public BaseErrorResponseMapper {
public:
    ServerError map(const nlohmann::ordered_json &body) const override;
};
