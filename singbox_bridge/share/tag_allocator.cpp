#include "singbox_bridge/share/tag_allocator.h"

#include "singbox_bridge/share/share_codec.h"

namespace share {

std::string TagAllocator::allocate(const std::optional<std::string> &name, std::string_view fallback) {
    std::string base = sanitizeTag(name ? *name : std::string());
    if (base.empty()) base = std::string(fallback);
    std::string candidate = base;
    if (m_used.count(candidate) != 0) {
        long long &counter = m_nextCounter.try_emplace(base, 2).first->second;
        do {
            candidate = base + "-" + std::to_string(counter++);
        } while (m_used.count(candidate) != 0);
    }
    m_used.insert(candidate);
    return candidate;
}

}  // namespace share
