#include "shared/json_text.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

void append(QString &out, const nlohmann::ordered_json &v) {
    switch (v.type()) {
        case nlohmann::ordered_json::value_t::null:
            out += QStringLiteral("null");
            break;
        case nlohmann::ordered_json::value_t::string:
            out += QString::fromStdString(v.get_ref<const std::string &>());
            break;
        case nlohmann::ordered_json::value_t::boolean:
            out += v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
            break;
        case nlohmann::ordered_json::value_t::object: {
            out += QLatin1Char('{');
            bool first = true;
            for (const auto &[key, item] : v.items()) {
                if (!first) out += QStringLiteral(", ");
                first = false;
                out += QString::fromStdString(key) + QStringLiteral(": ");
                append(out, item);
            }
            out += QLatin1Char('}');
            break;
        }
        case nlohmann::ordered_json::value_t::array: {
            out += QLatin1Char('[');
            bool first = true;
            for (const auto &item : v) {
                if (!first) out += QStringLiteral(", ");
                first = false;
                append(out, item);
            }
            out += QLatin1Char(']');
            break;
        }
        case nlohmann::ordered_json::value_t::number_float: {
            const double d = v.get<double>();
            // Whole doubles keep one decimal ("12.0"), like the rest of the app's text forms.
            if (d == static_cast<double>(static_cast<long long>(d)) && std::abs(d) < 1e15)
                out += QString::number(static_cast<long long>(d)) + QStringLiteral(".0");
            else
                out += QString::number(d, 'g', 17);
            break;
        }
        default:
            out += QString::fromStdString(v.dump());
            break;
    }
}

}  // namespace

QString jsonDisplayText(const nlohmann::ordered_json &value) {
    QString out;
    append(out, value);
    return out;
}

bool jsonDeepEquals(const nlohmann::ordered_json &a, const nlohmann::ordered_json &b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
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
    return std::hash<std::string>{}(value.dump());
}
