#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

// The plain text form of a JSON value, the one printer behind every place that
// shows JSON as text (server error bodies in diagnostics, share-link values that
// the import reads as text): a text as it is, null as "null", integers exactly
// as written, lists and maps as "[a, b]" and "{key: value}".
//
// Doubles: a whole value below 1e15 keeps one decimal ("12.0", like the other
// text forms of the application); any other finite value is printed in the
// shortest form that reads back to the same double ("0.5", "1e+300"); NaN and
// the infinities as "nan", "inf" and "-inf". The range is checked before any
// conversion to an integer type, so no input can reach an out-of-range cast.
namespace base {

namespace detail {

inline void appendJsonTextForm(std::string &out, const nlohmann::ordered_json &value) {
    using Json = nlohmann::ordered_json;
    switch (value.type()) {
        case Json::value_t::null:
            out += "null";
            return;
        case Json::value_t::string:
            out += value.get_ref<const std::string &>();
            return;
        case Json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto &[key, item] : value.items()) {
                if (!first) out += ", ";
                first = false;
                out += key;
                out += ": ";
                appendJsonTextForm(out, item);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto &item : value) {
                if (!first) out += ", ";
                first = false;
                appendJsonTextForm(out, item);
            }
            out += ']';
            return;
        }
        case Json::value_t::number_float: {
            const double d = value.get<double>();
            if (std::isnan(d)) {
                out += "nan";
            } else if (std::isinf(d)) {
                out += d < 0 ? "-inf" : "inf";
            } else if (std::abs(d) < 1e15 && d == std::trunc(d)) {
                // In range for long long: the check above comes first.
                out += std::to_string(static_cast<long long>(d));
                out += ".0";
            } else {
                out += value.dump();
            }
            return;
        }
        default:  // integers, binary
            out += value.dump();
            return;
    }
}

}  // namespace detail

inline std::string jsonTextForm(const nlohmann::ordered_json &value) {
    std::string out;
    detail::appendJsonTextForm(out, value);
    return out;
}

}  // namespace base
