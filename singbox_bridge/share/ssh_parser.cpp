#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

// The link's own value when it has one, else the query's.
std::optional<std::string> linkOrQuery(std::optional<std::string> fromLink, const Query &q, Keys keys) {
    if (fromLink && !fromLink->empty()) return fromLink;
    return q.getAny(keys);
}

Json textList(const std::vector<std::string> &items) { return items.empty() ? Json() : Json(items); }

}  // namespace

// Nothing is required: a link with only a host gives type, tag, server and port.
Json parseSsh(const std::string &link, TagAllocator &tags, ShareParseWarnings &) {
    const ShareUri uri = parseShareUri(link);
    const Query &q = uri.query;
    Json outbound = outboundHead("ssh", "ssh", uri);
    outbound["user"] = optionalText(linkOrQuery(uri.user(), q, {"user", "username"}));
    outbound["password"] = optionalText(linkOrQuery(uri.password(), q, {"password"}));
    outbound["private_key"] = optionalText(q.getAny({"private_key", "privatekey"}));
    outbound["private_key_path"] = optionalText(q.getAny({"private_key_path", "key-path"}));
    outbound["private_key_passphrase"] = optionalText(q.getAny({"private_key_passphrase", "passphrase"}));
    outbound["host_key"] = textList(q.list({"host_key", "hostkey"}));
    outbound["host_key_algorithms"] = textList(q.list({"host_key_algorithms", "host-key-algs"}));
    outbound["client_version"] = optionalText(q.getAny({"client_version"}));
    return finishOutbound(std::move(outbound), q, uri.name, tags);
}

}  // namespace share
