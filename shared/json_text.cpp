/*
 * Prints JSON values through base::jsonTextForm and compares and hashes them structurally. The
 * hash has to agree with the equality, since values that compare equal must hash alike: numbers
 * hash as doubles, and object hashes ignore member order.
 */
#include "shared/json_text.h"

#include <functional>

#include "base/json_text_form.h"

QString jsonDisplayText(const nlohmann::ordered_json &value) {
    return QString::fromStdString(base::jsonTextForm(value));
}

bool jsonDeepEquals(const nlohmann::ordered_json &a, const nlohmann::ordered_json &b) {
    // nlohmann compares two integers exactly and an integer with a double as
    // doubles, so 1 equals 1.0 while 2^53 + 1 stays unequal to 2^53.
    if (a.is_number() && b.is_number()) return a == b;
    // Different kinds never match, e.g. the string "1" against the number 1.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (const auto &[key, item] : a.items()) {
            auto it = b.find(key);
            if (it == b.end() || !jsonDeepEquals(item, *it)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!jsonDeepEquals(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

std::size_t jsonDeepHash(const nlohmann::ordered_json &value) {
    // Hashing every number as a double gives 1 and 1.0 the same hash, matching the equality above.
    if (value.is_number()) return std::hash<double>{}(value.get<double>());
    if (value.is_object()) {
        // Sum of per-member hashes: independent of member order.
        std::size_t h = 0x9e3779b97f4a7c15ULL;
        for (const auto &[key, item] : value.items()) h += std::hash<std::string>{}(key)*31 + jsonDeepHash(item);
        return h;
    }
    if (value.is_array()) {
        std::size_t h = 17;
        for (const auto &item : value) h = h * 31 + jsonDeepHash(item);
        return h;
    }
    // Strings, booleans and null hash their serialized text.
    return std::hash<std::string>{}(value.dump());
}
