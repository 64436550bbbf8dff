/*
 * Builds the frame of every parser's outbound. outboundHead lays down "type", "tag", "server" and
 * "server_port" in that order, and the parser then adds its own keys. finishOutbound compacts the
 * result, appends the keys that must survive compaction and the option groups, and allocates the
 * tag last.
 */
#include "singbox_bridge/share/outbound_skeleton.h"

#include <string>

#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

Json outboundHead(std::string_view type, std::string_view fallbackTag, std::string_view server, std::int64_t port) {
    Json outbound = objectWithRoom(16);
    // A new object: the keys are appended without looking for them first.
    auto &members = outbound.get_ref<Json::object_t &>();
    // The members are a list of pairs, so emplace_back fixes each key's position in the output.
    members.emplace_back("type", type);
    members.emplace_back("tag", fallbackTag);
    members.emplace_back("server", server);
    members.emplace_back("server_port", port);
    return outbound;
}

Json outboundHead(std::string_view type, std::string_view fallbackTag, const ShareUri &uri) {
    return outboundHead(type, fallbackTag, uri.host, uri.port);
}

Json finishOutbound(Json outbound, const Query &query, std::string_view name, TagAllocator &tags,
                    const OutboundFinish &finish) {
    // The fallback is read first, and the key is later assigned in place, so "tag" keeps its
    // second position.
    const std::string fallback = outbound["tag"].get<std::string>();
    outbound = compact(std::move(outbound));
    // Kept keys come after compaction, so their empty or zero values are not dropped.
    for (const auto &[key, value] : finish.kept.items()) outbound[key] = value;
    if (finish.quicOptions) applyQuicOptions(outbound, query);
    applyDialerOptions(outbound, query);
    // An empty name counts as none, and the allocator then starts from the scheme's fallback.
    outbound["tag"] = tags.allocate(name.empty() ? std::nullopt : std::optional<std::string_view>(name), fallback);
    return outbound;
}

}  // namespace share
