/*
 * Keeps headers as an ordered list of name and value pairs, with names compared
 * case-insensitively. set replaces a header, add appends a duplicate, and lookups return the first
 * match.
 */
#include "data/network/http/http_headers.h"

namespace {
bool sameName(const QByteArray &a, const QByteArray &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

// If the name exists, the first match keeps its place and takes the new value. Otherwise the pair
// is appended. Example: [A:1, a:2] with set("A","3") gives [A:3].
void HttpHeaders::set(const QByteArray &name, const QByteArray &value) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (sameName(it->first, name)) {
            it->second = value;
            // Drop later duplicates so that exactly one remains.
            for (auto rest = it + 1; rest != m_entries.end();) {
                rest = sameName(rest->first, name) ? m_entries.erase(rest) : rest + 1;
            }
            return;
        }
    }
    m_entries.append({name, value});
}

void HttpHeaders::add(const QByteArray &name, const QByteArray &value) { m_entries.append({name, value}); }

void HttpHeaders::remove(const QByteArray &name) {
    m_entries.removeIf([&](const Entry &e) { return sameName(e.first, name); });
}

bool HttpHeaders::contains(const QByteArray &name) const { return value(name).has_value(); }

// The first matching entry wins, so after add() has made duplicates, the oldest value is returned.
std::optional<QByteArray> HttpHeaders::value(const QByteArray &name) const {
    for (const auto &e : m_entries) {
        if (sameName(e.first, name)) return e.second;
    }
    return std::nullopt;
}

QByteArray HttpHeaders::valueOr(const QByteArray &name, const QByteArray &fallback) const {
    return value(name).value_or(fallback);
}
