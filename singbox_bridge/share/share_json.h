#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/json_text_form.h"

namespace share {

// Every outbound and profile of the import keeps its keys in insertion order.
using Json = nlohmann::ordered_json;

// Deepest nesting of arrays and objects accepted from share input. sing-box
// profiles nest a handful of levels; a bound keeps copying and printing the
// result (both recursive) safe from crafted input.
inline constexpr int kMaxJsonDepth = 100;

// An empty object with room for `keys` members. The members of an ordered
// object cannot be moved when its storage grows (their keys are const), so
// every growth copies all of them, nested objects included: objects that take
// several keys are made with room for them first.
inline Json objectWithRoom(std::size_t keys) {
    Json object = Json::object();
    object.get_ref<Json::object_t &>().reserve(keys);
    return object;
}

// Depth of array/object nesting of a JSON text, scanned without decoding it.
int jsonNestingDepth(std::string_view text);

// The decoded value, or none when the text is no JSON or nests deeper than kMaxJsonDepth.
std::optional<Json> decodeJson(std::string_view text);

// A value in its plain text form: a text as it is, null as "null", numbers and
// booleans as written, lists and maps as "[a, b]" and "{key: value}".
using base::jsonTextForm;

// The text form of a member, or the empty text when it is absent or null.
std::string memberText(const Json &object, std::string_view key);

// The value, or null (which compaction drops) when there is none.
inline Json optionalText(const std::optional<std::string> &value) { return value ? Json(*value) : Json(); }
inline Json orNull(std::optional<Json> value) { return value ? std::move(*value) : Json(); }
inline Json optionalInteger(const std::optional<std::int64_t> &value) { return value ? Json(*value) : Json(); }

}  // namespace share
