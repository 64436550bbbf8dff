/*
 * Turns an AnyTLS share link into an outbound JSON object. The password comes from the user-info
 * part, or from the password or auth query key when that part is absent or empty; with neither,
 * the link is rejected. Optional session settings are copied from the query, and TLS is always
 * built, with its server name from serverNameFallback over the sni key.
 */
#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/tls_options.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

// Always TLS; a TCP protocol, so no QUIC options.
Json parseAnytls(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    const ShareUri uri = parseShareUri(link);
    const Query &q = uri.query;
    std::optional<std::string> password = uri.userInfo;
    if (!password || password->empty()) password = q.getAny({"password", "auth"});
    if (!password) throw ShareParseException("AnyTLS password is required");

    Json outbound = outboundHead("anytls", "anytls", uri);
    outbound["password"] = *password;
    outbound["idle_session_check_interval"] = optionalText(parseDuration(q.getAny({"idle_session_check_interval"})));
    outbound["idle_session_timeout"] = optionalText(parseDuration(q.getAny({"idle_session_timeout"})));
    outbound["min_idle_session"] = optionalInteger(q.integer({"min_idle_session"}));
    outbound["client_metadata"] = optionalText(q.getAny({"client_metadata"}));
    outbound["tls"] = orNull(buildTls(true, link, q, serverNameFallback(uri, {"sni"}), warnings, /*force=*/true));
    return finishOutbound(std::move(outbound), q, uri.name, tags);
}

}  // namespace share
