/*
 * Decodes JSON share input under a nesting bound and reads members as text. jsonNestingDepth scans
 * the raw text without parsing, so decodeJson can refuse deep input before handing it to the
 * nlohmann parser. memberText turns one member into its plain text form.
 */
#include "singbox_bridge/share/share_json.h"

namespace share {

int jsonNestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so a \" does not end the string and brackets inside
                // strings are not counted.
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
    // With exceptions off, a syntax error yields a discarded value instead of throwing.
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string memberText(const Json &object, std::string_view key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    // A missing or null member both give the empty text, so callers cannot tell them apart.
    if (it == object.end() || it->is_null()) return {};
    return jsonTextForm(*it);
}

}  // namespace share
