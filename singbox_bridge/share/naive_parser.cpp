/*
 * Turns a "naive+https" or "naive+quic" link into a sing-box "naive" outbound. The scheme word
 * alone decides QUIC, TLS is always built, and the user information gives the username and
 * password. The congestion-control word is checked against a fixed set before the outbound is
 * finished, so an unknown word fails the whole link.
 */
#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/tls_options.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

// A missing or blank value gives no key. A known name comes back trimmed and lower-cased, so " BBR
// " becomes "bbr". Any other word throws ShareParseException, and the link yields no outbound.
std::optional<std::string> naiveCongestion(const std::optional<std::string> &value) {
    if (!value) return std::nullopt;
    const std::string cc = text::lower(text::trimView(*value));
    if (cc.empty()) return std::nullopt;
    if (cc == "bbr" || cc == "bbr2" || cc == "cubic" || cc == "reno") return cc;
    throw ShareParseException("Unknown naive quic_congestion_control \"" + *value +
                              "\" (supported: bbr, bbr2, cubic, reno)");
}

}  // namespace

// "naive+https" and "naive+quic": always TLS, whatever the query says.
Json parseNaive(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    const ShareUri uri = parseShareUri(link);
    const Query &q = uri.query;
    // No query key can switch QUIC on or off; only the scheme word decides.
    const bool quic = uri.scheme == "naive+quic";
    // Passing force=true keeps TLS on whatever the query says. The result is moved into "tls"
    // last.
    auto tls = buildTls(true, link, q, serverNameFallback(uri, {"sni"}), warnings, /*force=*/true);

    Json outbound = outboundHead("naive", "naive", uri);
    outbound["username"] = optionalText(uri.user());
    outbound["password"] = optionalText(uri.password());
    outbound["quic"] = quic;
    outbound["insecure_concurrency"] = optionalInteger(q.integer({"insecure_concurrency"}));
    outbound["extra_headers"] = orNull(parseExtraHeaders(q));
    outbound["udp_over_tcp"] = orNull(buildUdpOverTcp(q));
    // "cc" is read as a second name for the same key.
    outbound["quic_congestion_control"] = optionalText(naiveCongestion(q.getAny({"quic_congestion_control", "cc"})));
    outbound["tls"] = orNull(std::move(tls));
    // No OutboundFinish is passed, so even a QUIC link gets only the dialer options here, not the
    // QUIC options.
    return finishOutbound(std::move(outbound), q, uri.name, tags);
}

}  // namespace share
