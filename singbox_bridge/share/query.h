#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace share {

using Keys = std::initializer_list<std::string_view>;

// The query of a share link. Keys are decoded, trimmed and lower-cased, and every
// lookup lower-cases the keys it asks for, so "allowInsecure" finds "ALLOWINSECURE".
class Query {
public:
    // Query text without the "?"; a later occurrence of a key replaces the earlier one.
    static Query parse(std::string_view text);

    std::optional<std::string> operator[](std::string_view key) const;
    // Present, even with an empty value.
    bool has(std::string_view key) const;
    // The first non-empty value, keys tried in order.
    std::optional<std::string> getAny(Keys keys) const;
    // The first present key decides (a key without value is on); none present: false.
    bool flag(Keys keys) const;
    // getAny, trimmed and read as an integer.
    std::optional<std::int64_t> integer(Keys keys) const;
    // getAny split at "," and ";", trimmed, empty pieces dropped.
    std::vector<std::string> list(Keys keys) const;

    // Key and value pairs, each key once, in the order the keys first appear.
    using Values = std::vector<std::pair<std::string, std::string>>;
    const Values &values() const { return m_values; }

private:
    // A query holds a handful of keys and is asked for many that it lacks: a
    // flat list compared by length first beats a tree of strings.
    Values m_values;
    // The bit of each key's length: a key of another length is not there.
    std::uint64_t m_lengths = 0;
};

}  // namespace share
