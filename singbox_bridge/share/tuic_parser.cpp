/*
 * Parses a TUIC v5 share link into a sing-box "tuic" outbound. The user information must be
 * "uuid:password"; a value without a colon is read as a v4 token and rejected. Congestion control
 * and UDP relay mode are normalised and checked against fixed lists. TLS is always built with
 * force on, and finishOutbound is asked to add the QUIC options.
 */
#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/tls_options.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

// new-reno, NewReno and newreno all read as new_reno.
std::optional<std::string> tuicCongestion(const std::optional<std::string> &value) {
    if (!value) return std::nullopt;
    std::string cc = text::lower(text::trimView(*value));
    if (cc.empty()) return std::nullopt;
    // E.g. "New-Reno" lowers to "new-reno" and then becomes "new_reno".
    for (auto &c : cc) {
        if (c == '-') c = '_';
    }
    if (cc == "newreno") cc = "new_reno";
    if (cc == "cubic" || cc == "new_reno" || cc == "bbr") return cc;
    throw ShareParseException("Unknown TUIC congestion_control \"" + *value + "\" (supported: cubic, new_reno, bbr)");
}

std::optional<std::string> tuicUdpRelay(const std::optional<std::string> &value) {
    if (!value) return std::nullopt;
    const std::string mode = text::lower(text::trimView(*value));
    if (mode.empty()) return std::nullopt;
    // The mode is returned lowered and trimmed, e.g. " QUIC " gives "quic".
    if (mode == "native" || mode == "quic") return mode;
    throw ShareParseException("Unknown TUIC udp_relay_mode \"" + *value + "\" (supported: native, quic)");
}

}  // namespace

// TUIC version 5 only: the user information is "uuid:password".
Json parseTuic(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    const ShareUri uri = parseShareUri(link);
    const Query &q = uri.query;
    // Both missing and empty user information are rejected.
    if (!uri.userInfo || uri.userInfo->empty()) throw ShareParseException("TUIC UUID and password are required");
    const std::size_t colon = uri.userInfo->find(':');
    if (colon == std::string::npos) {
        throw ShareParseException("TUIC v4 token URIs are not supported; sing-box requires TUIC v5 (uuid:password)");
    }
    const std::string uuid = uri.userInfo->substr(0, colon);
    // Only the UUID must be non-empty: ":secret" throws, while "uuid:" gives an empty password.
    if (uuid.empty()) throw ShareParseException("TUIC UUID is required");

    Json outbound = outboundHead("tuic", "tuic", uri);
    outbound["uuid"] = uuid;
    outbound["password"] = uri.userInfo->substr(colon + 1);
    outbound["congestion_control"] =
        optionalText(tuicCongestion(q.getAny({"congestion_control", "congestion-control", "cc"})));
    outbound["udp_relay_mode"] = optionalText(tuicUdpRelay(q.getAny({"udp_relay_mode", "udp-relay-mode"})));
    outbound["udp_over_stream"] = q.flag({"udp_over_stream", "udp-over-stream"});
    outbound["zero_rtt_handshake"] = q.flag({"zero_rtt_handshake", "zero-rtt-handshake", "reduce_rtt"});
    outbound["heartbeat"] = optionalText(parseDuration(q.getAny({"heartbeat"})));
    // TLS is forced on, so "security=none" in the query cannot switch it off.
    outbound["tls"] = orNull(buildTls(true, link, q, serverNameFallback(uri, {"sni"}), warnings, /*force=*/true));
    return finishOutbound(std::move(outbound), q, uri.name, tags, {.quicOptions = true});
}

}  // namespace share
