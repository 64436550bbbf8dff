#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace share {

// Hands out the outbound tags of one import: unique across it and never equal to
// a reserved tag ("name", then "name-2", "name-3", ...).
class TagAllocator {
public:
    explicit TagAllocator(const std::set<std::string, std::less<>> &reserved)
        : m_used(reserved.begin(), reserved.end()) {}

    // Room for `count` more tags, so that thousands of links do not grow the
    // set again and again.
    void reserve(std::size_t count) { m_used.reserve(m_used.size() + count); }

    // The sanitised name, or the fallback (as given) when that is empty.
    std::string allocate(const std::optional<std::string> &name, std::string_view fallback);

private:
    // Hashed: a subscription of thousands of links asks it once or twice a link.
    std::unordered_set<std::string> m_used;
    // Where the search for "base-N" goes on: every lower counter is taken (tags are
    // never given back), so a subscription full of one name stays linear.
    std::unordered_map<std::string, long long> m_nextCounter;
};

}  // namespace share
