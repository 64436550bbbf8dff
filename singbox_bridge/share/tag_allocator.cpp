/*
 * Tracks the tags already taken in an open-addressing table with linear probing, whose slots point
 * into append-only character blocks, so stored views stay valid as the table grows. take both
 * looks a tag up and inserts it when absent. allocate sanitises the name, tries it, and on a clash
 * counts up "base-N" from a per-base counter that remembers where the last search stopped. The
 * table is kept at most half full with a power-of-two size, so masking replaces a modulo.
 */
#include "singbox_bridge/share/tag_allocator.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "singbox_bridge/share/share_codec.h"

namespace share {

namespace {

constexpr std::size_t kBlockSize = 16 * 1024;

std::uint32_t hashOf(std::string_view text) {
    const std::size_t h = std::hash<std::string_view>{}(text);
    // Folds the upper bits into the 32 bits a slot stores, so rehash can place entries again
    // without rehashing their texts.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

TagAllocator::TagAllocator(const std::set<std::string, std::less<>> &reserved) {
    reserve(reserved.size());
    for (const auto &tag : reserved) take(tag);
}

void TagAllocator::reserve(std::size_t count) {
    // At most half full: probes stay short.
    std::size_t slots = 16;
    while (slots < 2 * (m_taken + count)) slots *= 2;
    // The table only grows, never shrinks.
    if (slots > m_slots.size()) rehash(slots);
}

void TagAllocator::rehash(std::size_t slots) {
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slots));
    const std::size_t mask = slots - 1;
    for (const Slot &slot : old) {
        if (!slot.text) continue;
        // The slot count is a power of two, so the mask picks the home slot.
        std::size_t at = slot.hash & mask;
        while (m_slots[at].text) at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

std::string_view TagAllocator::keep(std::string_view tag) {
    // A tag that does not fit opens a new block of at least 16 KiB; the old block's tail is left
    // unused, but earlier copies never move.
    if (tag.size() > m_left) {
        const std::size_t size = std::max(kBlockSize, tag.size());
        m_blocks.push_back(std::make_unique<char[]>(size));
        m_free = m_blocks.back().get();
        m_left = size;
    }
    if (!tag.empty()) std::memcpy(m_free, tag.data(), tag.size());
    const std::string_view kept(m_free, tag.size());
    m_free += tag.size();
    m_left -= tag.size();
    return kept;
}

std::optional<std::string_view> TagAllocator::take(std::string_view tag) {
    // Grows before probing, so the free slot found below belongs to the table actually written;
    // doubling keeps the size a power of two.
    if (2 * (m_taken + 1) > m_slots.size()) rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
    const std::uint32_t hash = hashOf(tag);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = hash & mask;
    // Probing stops at the first free slot, and one always exists because the table stays at most
    // half full.
    for (; m_slots[at].text; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        const std::string_view taken(slot.text, slot.size);
        if (slot.hash == hash && taken == tag) return taken;
    }
    // An empty tag still needs a non-null text to mark its slot taken.
    const std::string_view kept = keep(tag);
    m_slots[at] = {kept.data() ? kept.data() : "", static_cast<std::uint32_t>(kept.size()), hash};
    ++m_taken;
    return std::nullopt;
}

std::string TagAllocator::allocate(std::optional<std::string_view> name, std::string_view fallback) {
    std::string base = sanitizeTag(name ? *name : std::string_view());
    if (base.empty()) base = std::string(fallback);
    const std::optional<std::string_view> taken = take(base);
    if (!taken) return base;
    // The counter is keyed by the stored copy of the base and starts at 2: the first clash on
    // "node" gives "node-2", and the next clash starts at "node-3".
    long long &counter = m_nextCounter.try_emplace(*taken, 2).first->second;
    char digits[24];
    do {
        // 24 characters hold any long long in decimal.
        const char *end = std::to_chars(digits, digits + sizeof digits, counter++).ptr;
        m_candidate.assign(base);
        m_candidate += '-';
        m_candidate.append(digits, static_cast<std::size_t>(end - digits));
    } while (take(m_candidate));
    return m_candidate;
}

}  // namespace share
