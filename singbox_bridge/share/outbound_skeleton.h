#pragma once

#include <cstdint>
#include <string_view>

#include "singbox_bridge/share/query.h"
#include "singbox_bridge/share/share_json.h"
#include "singbox_bridge/share/share_uri.h"
#include "singbox_bridge/share/tag_allocator.h"

// The head and the finish that every scheme parser puts around its own keys.
namespace share {

// The keys every outbound starts with, in this order: "type", "tag", "server",
// "server_port". The tag is a stand-in that keeps the key's place: the scheme's
// fallback name, which finishOutbound replaces with the allocated tag.
Json outboundHead(std::string_view type, std::string_view fallbackTag, std::string_view server, std::int64_t port);
Json outboundHead(std::string_view type, std::string_view fallbackTag, const ShareUri &uri);

// What finishOutbound adds after compaction besides the dialer options.
struct OutboundFinish {
    // Keys that must keep an empty or zero value, appended right after compaction.
    Json kept = Json::object();
    // The QUIC options (TUIC, Hysteria, Hysteria2), appended before the dialer options.
    bool quicOptions = false;
};

// Compacts the outbound, appends the kept keys, the QUIC options when asked and
// the dialer options, and only then hands out the tag: `name` (the link's own
// name; empty for none), else the stand-in fallback of outboundHead. Every step
// that can still fail comes before the allocation, so a failing link takes no
// name from a later link of the same name. Throws ShareParseException (durations).
Json finishOutbound(Json outbound, const Query &query, std::string_view name, TagAllocator &tags,
                    const OutboundFinish &finish = {});

}  // namespace share
