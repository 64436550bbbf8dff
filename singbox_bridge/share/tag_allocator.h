#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace share {

// Hands out the outbound tags of one import: unique across it and never equal to
// a reserved tag ("name", then "name-2", "name-3", ...).
class TagAllocator {
public:
    explicit TagAllocator(const std::set<std::string, std::less<>> &reserved);

    // Room for `count` more tags, so that thousands of links do not grow the
    // table again and again.
    void reserve(std::size_t count);

    // The sanitised name, or the fallback (as given) when that is empty.
    std::string allocate(std::optional<std::string_view> name, std::string_view fallback);

private:
    // A tag taken: its text (kept in m_texts) and its hash.
    struct Slot {
        const char *text = nullptr;  // null: a free slot
        std::uint32_t size = 0;
        std::uint32_t hash = 0;
    };

    // The taken tag equal to `tag`, or none after taking a copy of it.
    std::optional<std::string_view> take(std::string_view tag);
    std::string_view keep(std::string_view tag);
    void rehash(std::size_t slots);

    // Open addressing over views of the taken tags' copies: a subscription
    // of thousands of links asks it once or twice a link, and a node and a
    // string for each tag cost more than the look-up itself.
    std::vector<Slot> m_slots;
    std::size_t m_taken = 0;
    // The copies, in blocks that never move.
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_free = nullptr;
    std::size_t m_left = 0;
    // Where the search for "base-N" goes on: every lower counter is taken (tags are
    // never given back), so a subscription full of one name stays linear. Keyed
    // by the views of m_blocks.
    std::unordered_map<std::string_view, long long> m_nextCounter;
    std::string m_candidate;
};

}  // namespace share
