/*
 * Builds the "tls" object of a sing-box outbound from a share link's query. buildTls decides
 * whether TLS applies from the security key, the Reality keys, the scheme's default and the force
 * flag. It then fills in server name, versions, fragmenting, certificate pin, uTLS, Reality and
 * ECH, using tlsVersion, encodePublicKeyPin and buildEch to normalise the values. Unknown
 * fingerprints or versions, and Reality without a public key, throw ShareParseException; XTLS and
 * an unreadable pin only add warnings. The finished object is passed through compact before it is
 * returned.
 */
#include "singbox_bridge/share/tls_options.h"

#include <array>

#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"

namespace share {

namespace {

// The accepted uTLS fingerprints, matched after lowering; the error message lists them in this
// order.
constexpr std::array<std::string_view, 15> kFingerprints = {"chrome",
                                                            "firefox",
                                                            "edge",
                                                            "safari",
                                                            "360",
                                                            "qq",
                                                            "ios",
                                                            "android",
                                                            "random",
                                                            "randomized",
                                                            "chrome_psk",
                                                            "chrome_psk_shuffle",
                                                            "chrome_padding_psk_shuffle",
                                                            "chrome_pq",
                                                            "chrome_pq_psk"};

// Joins the names with ", " for the unknown-fingerprint error message.
std::string joined(const auto &names) {
    std::string out;
    for (const auto &name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

bool isKnownFingerprint(std::string_view fp) {
    for (const auto name : kFingerprints) {
        if (name == fp) return true;
    }
    return false;
}

std::optional<Json> buildEch(const Query &q) {
    const auto value = q.getAny({"ech", "echconfig", "ech_config"});
    const auto path = q.getAny({"ech_path", "ech_config_path"});
    const auto serverName = q.getAny({"ech_sni", "query_server_name"});
    const std::string lowered = value ? text::lower(*value) : std::string();
    // ECH stays off only when the value is absent, "0" or "false" and neither a path nor a server
    // name is given; e.g. "ech=0&ech_sni=x" still enables it.
    const bool valueOff = !value || lowered == "0" || lowered == "false";
    if (valueOff && !path && !serverName) return std::nullopt;
    Json ech = Json::object();
    ech["enabled"] = true;
    // A boolean spelling only switches ECH on; any other value is taken as the config itself, as a
    // one-element list.
    if (value && lowered != "1" && lowered != "true" && lowered != "0" && lowered != "false") {
        ech["config"] = Json::array({*value});
    }
    if (path) ech["config_path"] = *path;
    if (serverName) ech["query_server_name"] = *serverName;
    return ech;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexNibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Callers pass only checked hex digits; OR-ing 0x20 lowers 'A'..'F', so 'B' gives 11.
    return (c | 0x20) - 'a' + 10;
}

}  // namespace

std::optional<std::string> tlsVersion(const std::optional<std::string> &value) {
    if (!value) return std::nullopt;
    std::string v = text::lower(text::trimView(*value));
    if (v.empty()) return std::nullopt;
    // E.g. "TLS12" lowers to "tls12", loses "tls" and maps "12" to "1.2"; "tls1.3" becomes "1.3".
    if (v.starts_with("tls")) v.erase(0, 3);
    if (v == "10") v = "1.0";
    if (v == "11") v = "1.1";
    if (v == "12") v = "1.2";
    if (v == "13") v = "1.3";
    if (v == "1.0" || v == "1.1" || v == "1.2" || v == "1.3") return v;
    throw ShareParseException("Unknown TLS version \"" + *value + "\" (supported: 1.0, 1.1, 1.2, 1.3)");
}

std::optional<Json> encodePublicKeyPin(std::string_view pin) {
    std::string_view p = text::trimView(pin);
    // The "sha256/" prefix is matched case-insensitively.
    if (p.size() >= 7 && text::lower(p.substr(0, 7)) == "sha256/") p.remove_prefix(7);
    std::string cleaned;
    cleaned.reserve(p.size());
    for (const char c : p) {
        if (c != ':' && c != ' ') cleaned += c;
    }
    // Exactly 64 hex digits are read as the 32-byte digest; anything else is tried as base64
    // below.
    bool allHex = cleaned.size() == 64;
    for (std::size_t i = 0; allHex && i < cleaned.size(); ++i) allHex = isHexDigit(cleaned[i]);
    if (allHex) {
        std::string bytes;
        // Each pair of hex digits becomes one byte, high nibble first.
        for (std::size_t i = 0; i < 64; i += 2) {
            bytes += static_cast<char>(hexNibble(cleaned[i]) * 16 + hexNibble(cleaned[i + 1]));
        }
        return Json::array({encodeBase64(bytes)});
    }
    const auto bytes = decodeBase64Bytes(cleaned);
    // The base64 form must decode to exactly 32 bytes, and it is re-encoded so every pin leaves in
    // encodeBase64's form.
    if (!bytes || bytes->size() != 32) return std::nullopt;
    return Json::array({encodeBase64(*bytes)});
}

std::optional<Json> buildTls(bool defaultTls, std::string_view link, const Query &q,
                             const std::optional<std::string> &serverNameFallback, ShareParseWarnings &warnings,
                             bool force) {
    const std::string security = text::lower(q.getAny({"security", "tls"}).value_or(""));
    // Reality is chosen by "security=reality", by a "pbk" key being present, or by a value under
    // any public-key alias.
    const bool reality =
        security == "reality" || q.has("pbk") || q.getAny({"pbk", "publickey", "public_key"}).has_value();
    const bool requested = force || defaultTls || reality || security == "tls" || security == "xtls" || q.flag({"tls"});
    // "security=none" or "off" drops TLS unless it is forced or Reality applies; e.g.
    // "security=none&pbk=..." still builds Reality.
    if (security == "none" || security == "off") {
        if (!force && !reality) return std::nullopt;
    } else if (!requested) {
        // Any other security value, including none at all, gives TLS only when a scheme default,
        // force, Reality or a "tls" flag asks for it.
        return std::nullopt;
    }

    if (security == "xtls") {
        warnings.push_back({"XTLS is not supported by sing-box; using regular TLS", std::string(link)});
    }
    auto serverName = q.getAny({"sni", "peer", "servername", "server_name"});
    // The address only stands in for the server name when it is a non-empty host name, not an IP
    // literal.
    if (!serverName && serverNameFallback && !serverNameFallback->empty() && !looksLikeIp(*serverNameFallback)) {
        serverName = serverNameFallback;
    }
    const std::string fingerprint = text::lower(q.getAny({"fp", "fingerprint"}).value_or(""));
    if (!fingerprint.empty() && !isKnownFingerprint(fingerprint)) {
        throw ShareParseException("Unknown uTLS fingerprint \"" + fingerprint +
                                  "\". Supported: " + joined(kFingerprints));
    }
    const auto publicKey = q.getAny({"pbk", "publickey", "public_key", "public-key"});
    // Presence is tested apart from the value, so short_id is written only when one of these keys
    // appears.
    const bool hasShortId = q.has("sid") || q.has("shortid") || q.has("short_id");
    const auto shortId = q.getAny({"sid", "shortid", "short_id"});
    // Checked before the object is built, so publicKey is set wherever it is dereferenced below.
    if (reality && !publicKey) throw ShareParseException("Reality TLS requires public key (pbk)");

    Json tls = objectWithRoom(16);
    tls["enabled"] = true;
    tls["server_name"] = optionalText(serverName);
    tls["disable_sni"] = q.flag({"disable_sni", "disablesni", "disable-sni"});
    tls["insecure"] = q.flag({"insecure", "allowinsecure", "allow_insecure", "skip-cert-verify", "skip_cert_verify"});
    if (auto alpn = q.list({"alpn"}); !alpn.empty()) tls["alpn"] = alpn;
    tls["min_version"] = optionalText(tlsVersion(q.getAny({"min_version", "minversion", "min-version"})));
    tls["max_version"] = optionalText(tlsVersion(q.getAny({"max_version", "maxversion", "max-version"})));
    tls["fragment"] = q.flag({"fragment"});
    tls["fragment_fallback_delay"] =
        optionalText(parseDuration(q.getAny({"fragment_fallback_delay", "fragment-fallback-delay"})));
    tls["record_fragment"] = q.flag({"record_fragment", "record-fragment"});
    if (const auto pin = q.getAny({"pinsha256", "pin_sha256", "pin-sha256", "certificate_public_key_sha256"})) {
        if (auto encoded = encodePublicKeyPin(*pin)) {
            tls["certificate_public_key_sha256"] = std::move(*encoded);
        } else {
            warnings.push_back({"Ignoring invalid certificate pin \"" + *pin + "\"", std::string(link)});
        }
    }
    if (reality || !fingerprint.empty()) {
        // Reality always gets uTLS, with "chrome" when the link names no fingerprint.
        tls["utls"] = {{"enabled", true}, {"fingerprint", fingerprint.empty() ? "chrome" : fingerprint}};
    }
    if (reality) {
        Json realityObject = {{"enabled", true}, {"public_key", *publicKey}};
        if (hasShortId) realityObject["short_id"] = optionalText(shortId);
        tls["reality"] = std::move(realityObject);
    }
    if (auto ech = buildEch(q)) tls["ech"] = std::move(*ech);
    return compact(std::move(tls));
}

}  // namespace share
