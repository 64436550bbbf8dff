/*
 * Turns a split V2Ray-style share link (VLESS, the VMess URI form, Trojan) into one outbound JSON
 * object, and normalises the VMess security and packet-encoding words for both VMess forms.
 * buildV2rayOutbound picks the secret first, then builds the transport before TLS, because a QUIC
 * transport forces TLS on. It then adds the type-specific fields and hands packet encoding to
 * finishOutbound through OutboundFinish.kept. Every unknown word or missing secret throws
 * ShareParseException.
 */
#include "singbox_bridge/share/v2ray_family.h"

#include <array>

#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/tls_options.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

// The accepted VMess security words, and also the order in which vmessSecurity's error message
// lists them.
constexpr std::array<std::string_view, 6> kVmessSecurities = {"auto",        "none",        "zero",
                                                              "aes-128-cfb", "aes-128-gcm", "chacha20-poly1305"};

// Gives the scheme word used as outbound type, tag wish and error-message prefix; a value outside
// the three enumerators falls back to vless.
std::string_view typeWord(V2rayType type) {
    switch (type) {
        case V2rayType::Vless:
            return "vless";
        case V2rayType::Vmess:
            return "vmess";
        case V2rayType::Trojan:
            return "trojan";
    }
    return "vless";
}

// VLESS "packet_encoding" as written after compaction: "none" stays as the
// empty text (plain UDP), packetaddr and xudp as they are.
std::string vlessPacketEncoding(const std::string &value) {
    // Lower-cased but not trimmed, unlike the VMess variant, so " xudp" throws; an empty value
    // also throws here instead of meaning none.
    const std::string lowered = text::lower(value);
    if (lowered == "none") return {};
    if (lowered == "packetaddr" || lowered == "xudp") return lowered;
    throw ShareParseException("Unknown VLESS packet_encoding \"" + value + "\" (supported: packetaddr, xudp, none)");
}

}  // namespace

// Trims and lower-cases before matching, so " AES-128-GCM " yields "aes-128-gcm"; the error
// message quotes the caller's original text.
std::string vmessSecurity(std::string_view value) {
    std::string security = text::lower(text::trimView(value));
    // The alias is rewritten before the table lookup, so it returns the table's spelling.
    if (security == "chacha20-ietf-poly1305") security = "chacha20-poly1305";
    for (const auto known : kVmessSecurities) {
        if (known == security) return security;
    }
    // The supported list is built from the same table that is matched, so the message always
    // matches what is accepted.
    std::string names;
    for (const auto known : kVmessSecurities) {
        if (!names.empty()) names += ", ";
        names += known;
    }
    throw ShareParseException("Unknown VMess security \"" + std::string(value) + "\" (supported: " + names + ")");
}

// Empty, blank or "none" (any case) gives nullopt, so the caller writes no packet_encoding; " XUDP
// " gives "xudp".
std::optional<std::string> vmessPacketEncoding(std::string_view value) {
    const std::string encoding = text::lower(text::trimView(value));
    if (encoding.empty() || encoding == "none") return std::nullopt;
    if (encoding == "packetaddr" || encoding == "xudp") return encoding;
    throw ShareParseException("Unknown VMess packet_encoding \"" + std::string(value) +
                              "\" (supported: packetaddr, xudp)");
}

Json buildV2rayOutbound(const ShareUri &uri, TagAllocator &tags, ShareParseWarnings &warnings, V2rayType type,
                        const std::optional<std::string> &credential, bool defaultTls) {
    const Query &q = uri.query;
    const std::string_view word = typeWord(type);

    // Precedence: explicit credential, then the first of uuid/id/password in the query, then the
    // user information. A credential that is present but empty is not replaced and ends in the
    // throw below.
    std::optional<std::string> secret = credential;
    if (!secret) secret = q.getAny({"uuid", "id", "password"});
    if (!secret) secret = uri.userInfo;
    if (!secret || secret->empty()) throw ShareParseException(std::string(word) + " UUID/password is required");

    // Built before TLS, because transport.isQuic is passed to buildTls as its force argument.
    TransportBuild transport = buildTransport(uri.raw, q, warnings);
    auto tls = buildTls(defaultTls, uri.raw, q, serverNameFallback(uri, {"sni", "host"}), warnings,
                        /*force=*/transport.isQuic);
    const auto flow = q.getAny({"flow"});
    const auto packetEncoding = q.getAny({"packetencoding", "packet_encoding", "packet-encoding"});

    Json outbound = outboundHead(word, word, uri);
    // Trojan stores the secret as password, VLESS and VMess as uuid.
    outbound[type == V2rayType::Trojan ? "password" : "uuid"] = *secret;
    if (type == V2rayType::Vmess) {
        // A link without encryption/scy gets "auto"; an unknown word throws here and fails the
        // whole link.
        outbound["security"] = vmessSecurity(q.getAny({"encryption", "scy"}).value_or("auto"));
        outbound["alter_id"] = optionalInteger(q.integer({"alterid", "alter_id", "aid"}));
    }
    // flow is written for VLESS only, and the exact text "none" is dropped rather than written.
    if (type == V2rayType::Vless && flow && *flow != "none") outbound["flow"] = *flow;
    outbound["tls"] = orNull(std::move(tls));
    outbound["transport"] = orNull(std::move(transport.transport));
    outbound["multiplex"] = orNull(buildMultiplex(q));

    // Kept past compaction: VLESS "none" must survive as the empty text.
    OutboundFinish finish;
    // Trojan links never get a packet_encoding, whatever the query holds; for VMess, nullopt means
    // the key is left out.
    if (type == V2rayType::Vless && packetEncoding) {
        finish.kept["packet_encoding"] = vlessPacketEncoding(*packetEncoding);
    } else if (type == V2rayType::Vmess && packetEncoding) {
        if (auto encoding = vmessPacketEncoding(*packetEncoding)) finish.kept["packet_encoding"] = *encoding;
    }
    return finishOutbound(std::move(outbound), q, uri.name, tags, finish);
}

}  // namespace share
