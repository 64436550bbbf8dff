#include "singbox_bridge/share/query.h"

#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_text.h"

namespace share {

namespace {

// Finds a key without regard to case; keys asked in lower case (most are) need no copy.
auto findKey(const std::map<std::string, std::string, std::less<>> &values, std::string_view key) {
    for (const char c : key) {
        if (c >= 'A' && c <= 'Z') return values.find(text::lower(key));
    }
    return values.find(key);
}

}  // namespace

Query Query::parse(std::string_view text) {
    Query query;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        const std::size_t eq = piece.find('=');
        std::string key = text::lower(text::trimView(decodeComponent(piece.substr(0, eq))));
        if (key.empty()) continue;
        std::string value = eq == std::string_view::npos ? std::string() : decodeComponent(piece.substr(eq + 1));
        query.m_values.insert_or_assign(std::move(key), std::move(value));
    }
    return query;
}

std::optional<std::string> Query::operator[](std::string_view key) const {
    const auto it = findKey(m_values, key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

bool Query::has(std::string_view key) const { return findKey(m_values, key) != m_values.end(); }

std::optional<std::string> Query::getAny(Keys keys) const {
    for (const auto key : keys) {
        const auto it = findKey(m_values, key);
        if (it != m_values.end() && !it->second.empty()) return it->second;
    }
    return std::nullopt;
}

bool Query::flag(Keys keys) const {
    for (const auto key : keys) {
        const auto it = findKey(m_values, key);
        if (it != m_values.end()) return isTruthy(it->second);
    }
    return false;
}

std::optional<std::int64_t> Query::integer(Keys keys) const {
    const auto value = getAny(keys);
    if (!value) return std::nullopt;
    return readInteger(text::trimView(*value));
}

std::vector<std::string> Query::list(Keys keys) const {
    const auto value = getAny(keys);
    if (!value) return {};
    return text::splitTrimmed(*value, ",;");
}

}  // namespace share
