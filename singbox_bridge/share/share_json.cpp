#include "singbox_bridge/share/share_json.h"

#include <cmath>
#include <cstdio>

namespace share {

int jsonNestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<Json> decodeJson(std::string_view text) {
    if (jsonNestingDepth(text) > kMaxJsonDepth) return std::nullopt;
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

namespace {

void appendTextForm(std::string &out, const Json &v) {
    switch (v.type()) {
        case Json::value_t::null:
            out += "null";
            break;
        case Json::value_t::string:
            out += v.get_ref<const std::string &>();
            break;
        case Json::value_t::boolean:
            out += v.get<bool>() ? "true" : "false";
            break;
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto &[key, item] : v.items()) {
                if (!first) out += ", ";
                first = false;
                out += key;
                out += ": ";
                appendTextForm(out, item);
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto &item : v) {
                if (!first) out += ", ";
                first = false;
                appendTextForm(out, item);
            }
            out += ']';
            break;
        }
        case Json::value_t::number_float: {
            const double d = v.get<double>();
            // Whole doubles keep one decimal ("12.0"), like the application's other text forms.
            if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e15) {
                out += std::to_string(static_cast<long long>(d)) + ".0";
            } else {
                out += v.dump();
            }
            break;
        }
        default:
            out += v.dump();
            break;
    }
}

}  // namespace

std::string jsonTextForm(const Json &value) {
    std::string out;
    appendTextForm(out, value);
    return out;
}

std::string memberText(const Json &object, std::string_view key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    return jsonTextForm(*it);
}

}  // namespace share
