#include "singbox_bridge/share/query.h"

#include <algorithm>

#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_text.h"

namespace share {

namespace {

Query::Values::const_iterator findExact(const Query::Values &values, std::string_view key) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it->first == key) return it;
    }
    return values.end();
}

std::uint64_t lengthBit(std::size_t length) { return std::uint64_t{1} << std::min<std::size_t>(length, 63); }

bool isAscii(std::string_view text) {
    unsigned char bits = 0;
    for (const char c : text) bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

// The stored (lower-cased) key against an ASCII key asked, its letters
// lower-cased on the fly.
bool equalsLowered(std::string_view stored, std::string_view asked) {
    if (stored.size() != asked.size()) return false;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        char c = asked[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (stored[i] != c) return false;
    }
    return true;
}

// Finds a key without regard to case. Keys are asked dozens of times a link;
// ASCII ones (nearly all) are compared without a lower-cased copy.
// `lengths` has the bit of every key's length (lengths from 63 on share the
// last bit): most keys asked are absent, and most of those are turned away by
// their length alone.
Query::Values::const_iterator findKey(const Query::Values &values, std::uint64_t lengths, std::string_view key) {
    if (values.empty()) return values.end();  // most links have no query, and are asked dozens of keys
    if (!isAscii(key)) {
        for (const char c : key) {
            if (c >= 'A' && c <= 'Z') return findExact(values, text::lower(key));
        }
        return findExact(values, key);
    }
    if (!(lengths & lengthBit(key.size()))) return values.end();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (equalsLowered(it->first, key)) return it;
    }
    return values.end();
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
        auto &values = query.m_values;
        bool replaced = false;
        for (auto &[known, knownValue] : values) {
            if (known == key) {
                knownValue = std::move(value);
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            query.m_lengths |= lengthBit(key.size());
            values.emplace_back(std::move(key), std::move(value));
        }
    }
    return query;
}

std::optional<std::string> Query::operator[](std::string_view key) const {
    const auto it = findKey(m_values, m_lengths, key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

bool Query::has(std::string_view key) const { return findKey(m_values, m_lengths, key) != m_values.end(); }

std::optional<std::string> Query::getAny(Keys keys) const {
    for (const auto key : keys) {
        const auto it = findKey(m_values, m_lengths, key);
        if (it != m_values.end() && !it->second.empty()) return it->second;
    }
    return std::nullopt;
}

bool Query::flag(Keys keys) const {
    for (const auto key : keys) {
        const auto it = findKey(m_values, m_lengths, key);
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
