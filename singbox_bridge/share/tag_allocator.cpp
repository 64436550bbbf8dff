#include "singbox_bridge/share/tag_allocator.h"

#include "singbox_bridge/share/share_codec.h"

namespace share {

std::string TagAllocator::allocate(const std::optional<std::string> &name, std::string_view fallback) {
    std::string base = sanitizeTag(name ? std::string_view(*name) : std::string_view());
    if (base.empty()) base = std::string(fallback);
    if (m_used.insert(base).second) return base;
    long long &counter = m_nextCounter.try_emplace(base, 2).first->second;
    std::string candidate;
    do {
        candidate = base + "-" + std::to_string(counter++);
    } while (!m_used.insert(candidate).second);
    return candidate;
}

}  // namespace share
