#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

// A JSON value of the wrong type where a record expected another one.
class JsonTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers for optional members of a JSON object: an absent member or null is
// absent; a present value of the wrong type throws JsonTypeError.
namespace JsonReaders {

// Numbers only (text is rejected); fractions are truncated toward zero.
std::optional<qint64> readInt(const nlohmann::ordered_json &object, const std::string &key);
// Text only (numbers are rejected).
std::optional<QString> readText(const nlohmann::ordered_json &object, const std::string &key);
std::optional<bool> readBool(const nlohmann::ordered_json &object, const std::string &key);
// The same rules for a value that is present and not null; `key` names it in
// the error.
qint64 intValue(const nlohmann::ordered_json &value, const std::string &key);
double doubleValue(const nlohmann::ordered_json &value, const std::string &key);
QString textValue(const nlohmann::ordered_json &value, const std::string &key);
bool boolValue(const nlohmann::ordered_json &value, const std::string &key);
// The member itself when present and not null.
const nlohmann::ordered_json *member(const nlohmann::ordered_json &object, const std::string &key);

// A JSON integer that fits in 64 bits; anything else (a fraction such as
// 2.0, text, null, a number beyond the range) throws JsonTypeError naming `what`.
qint64 requireInteger(const nlohmann::ordered_json &value, const std::string &what);

// Throws JsonTypeError unless `value` is an object.
const nlohmann::ordered_json &requireObject(const nlohmann::ordered_json &value, const std::string &what);

std::string typeName(const nlohmann::ordered_json &value);

}  // namespace JsonReaders
