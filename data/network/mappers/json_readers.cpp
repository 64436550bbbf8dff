/*
 * Converts single JSON values to the app's integer, floating, text and flag types, and reads
 * optional object members through them. member() returns nullptr for a missing key, a null value
 * or a container that is not an object, and the read* functions turn that into nullopt. A present
 * value goes to the matching *Value converter, which throws JsonTypeError when the type does not
 * match. requireInteger and requireObject are stricter checks that also reject null.
 */
#include "data/network/mappers/json_readers.h"

#include <cmath>
#include <limits>

namespace JsonReaders {

namespace {
// Builds a message such as "status": expected a number, got string; the key is quoted here, so
// callers pass it bare.
[[noreturn]] void wrongType(const std::string &key, const char *expected, const nlohmann::ordered_json &value) {
    throw JsonTypeError("\"" + key + "\": expected " + expected + ", got " + typeName(value));
}
}  // namespace

std::string typeName(const nlohmann::ordered_json &value) { return value.type_name(); }

const nlohmann::ordered_json *member(const nlohmann::ordered_json &object, const std::string &key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

qint64 intValue(const nlohmann::ordered_json &value, const std::string &key) {
    // Unsigned first: is_number_integer() is also true for unsigned numbers,
    // and one beyond the signed range must not wrap to a negative value.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            wrongType(key, "a 64-bit integer", value);
        return static_cast<qint64>(u);
    }
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number_float()) {
        const double d = std::trunc(value.get<double>());
        // The bounds sit just inside the qint64 range (about ±9.22e18), so the cast cannot
        // overflow; for example 3.7 becomes 3 and -3.7 becomes -3.
        if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) wrongType(key, "a 64-bit integer", value);
        return static_cast<qint64>(d);
    }
    // Text, flags, arrays and objects end here; wrongType never returns, so no value is needed
    // after it.
    wrongType(key, "a number", value);
}

double doubleValue(const nlohmann::ordered_json &value, const std::string &key) {
    if (!value.is_number()) wrongType(key, "a number", value);
    return value.get<double>();
}

QString textValue(const nlohmann::ordered_json &value, const std::string &key) {
    if (!value.is_string()) wrongType(key, "text", value);
    return QString::fromStdString(value.get<std::string>());
}

bool boolValue(const nlohmann::ordered_json &value, const std::string &key) {
    if (!value.is_boolean()) wrongType(key, "true or false", value);
    return value.get<bool>();
}

std::optional<qint64> readInt(const nlohmann::ordered_json &object, const std::string &key) {
    const auto *value = member(object, key);
    if (!value) return std::nullopt;
    return intValue(*value, key);
}

std::optional<QString> readText(const nlohmann::ordered_json &object, const std::string &key) {
    const auto *value = member(object, key);
    if (!value) return std::nullopt;
    return textValue(*value, key);
}

std::optional<bool> readBool(const nlohmann::ordered_json &object, const std::string &key) {
    const auto *value = member(object, key);
    if (!value) return std::nullopt;
    return boolValue(*value, key);
}

qint64 requireInteger(const nlohmann::ordered_json &value, const std::string &what) {
    if (value.is_number_unsigned()) {  // before is_number_integer(), which is true for these too
        const auto u = value.get<std::uint64_t>();
        // An unsigned value above the qint64 maximum falls through to the throw, and a float such
        // as 2.0 is never accepted here, unlike in intValue.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) return static_cast<qint64>(u);
    } else if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    throw JsonTypeError(what + ": expected an integer, got " + typeName(value));
}

const nlohmann::ordered_json &requireObject(const nlohmann::ordered_json &value, const std::string &what) {
    if (!value.is_object()) throw JsonTypeError(what + ": expected an object, got " + typeName(value));
    return value;
}

}  // namespace JsonReaders
