#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/tls_options.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

// Ranges written as the engine reads them, each as "low:high": "20000-30000"
// → "20000:30000", and a single port "443" → "443:443" (the engine refuses a
// list entry without its colon, and with it the whole profile).
std::vector<std::string> portRanges(std::string_view value, std::string_view separators) {
    std::vector<std::string> ports = text::splitTrimmed(value, separators);
    for (auto &range : ports) {
        for (auto &c : range) {
            if (c == '-') c = ':';
        }
        if (range.find(':') == std::string::npos) range += ':' + range;
    }
    return ports;
}

// Port hopping: "20000-30000,443" or "20000-30000/443" → ["20000:30000", "443:443"].
Json serverPorts(const Query &q) {
    const auto value = q.getAny({"mport", "ports", "server_ports", "server-ports"});
    if (!value) return Json();
    std::vector<std::string> ports = portRanges(*value, ",/");
    if (ports.empty()) return Json();
    return Json(ports);
}

// The protocol's own URI form names its hopping ports in the authority
// ("host:443,20000-30000"): the list, read as "mport" is, and the first port of
// it for "server_port". None when the port is one number (or no port list).
struct AuthorityPorts {
    std::vector<std::string> ranges;
    std::int64_t first = 0;
};

std::optional<AuthorityPorts> authorityPorts(const ShareUri &uri) {
    if (!uri.portText || uri.portText->find_first_of(",-") == std::string::npos) return std::nullopt;
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    AuthorityPorts ports;
    for (const std::string &piece : text::splitTrimmed(*uri.portText, ",")) {
        const std::size_t dash = piece.find('-');
        const std::string_view low = std::string_view(piece).substr(0, dash);
        const std::string_view high = dash == std::string::npos ? low : std::string_view(piece).substr(dash + 1);
        // Anything but numbers and ranges is no port list: the port then falls
        // back to the default, as any unreadable port does.
        if (!digits(low) || !digits(high)) return std::nullopt;
        for (const std::string_view number : {low, high}) {
            const auto port = readInteger(number);
            if (!port || *port < 1 || *port > 65535) throw ShareParseException("Invalid port in " + uri.raw);
        }
        if (ports.first == 0) ports.first = *readInteger(low);
    }
    if (ports.first == 0) return std::nullopt;
    ports.ranges = portRanges(*uri.portText, ",");
    return ports;
}

std::optional<std::string> hy2Bbr(const std::optional<std::string> &value) {
    if (!value) return std::nullopt;
    const std::string profile = text::lower(text::trimView(*value));
    if (profile.empty()) return std::nullopt;
    if (profile == "standard" || profile == "conservative" || profile == "aggressive") return profile;
    throw ShareParseException("Unknown Hysteria2 bbr_profile \"" + *value +
                              "\" (supported: standard, conservative, aggressive)");
}

// The compacted "obfs" object, or null when the link asks for none.
Json hy2Obfs(const Query &q) {
    const std::string word = text::lower(q.getAny({"obfs"}).value_or(""));
    if (word.empty() || word == "none") return Json();
    if (word != "salamander" && word != "gecko") {
        throw ShareParseException("Unknown Hysteria2 obfs \"" + word + "\" (supported: salamander, gecko)");
    }
    const auto password = q.getAny({"obfs-password", "obfs_password", "obfspassword"});
    if (!password) throw ShareParseException("Hysteria2 obfs requires obfs-password");
    Json obfs = Json::object();
    obfs["type"] = word;
    obfs["password"] = *password;
    if (word == "gecko") {
        obfs["min_packet_size"] = optionalInteger(q.integer({"obfs-min-packet-size", "min_packet_size"}));
        obfs["max_packet_size"] = optionalInteger(q.integer({"obfs-max-packet-size", "max_packet_size"}));
    }
    return compact(std::move(obfs));
}

// The user information when there is one, else the first of `keys`, else empty.
std::string secretOf(const ShareUri &uri, Keys keys) {
    if (uri.userInfo && !uri.userInfo->empty()) return *uri.userInfo;
    return uri.query.getAny(keys).value_or("");
}

}  // namespace

// "hysteria2" and "hy2".
Json parseHysteria2(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    const ShareUri uri = parseShareUri(link);
    const Query &q = uri.query;
    const std::string password = secretOf(uri, {"auth", "password"});
    Json obfs = hy2Obfs(q);
    const auto listed = authorityPorts(uri);
    Json ports = serverPorts(q);
    if (ports.is_null() && listed) ports = Json(listed->ranges);

    Json outbound = outboundHead("hysteria2", "hy2", uri.host, listed ? listed->first : uri.port);
    outbound["server_ports"] = std::move(ports);
    outbound["hop_interval"] = optionalText(parseDuration(q.getAny({"hop-interval", "hop_interval"})));
    outbound["hop_interval_max"] = optionalText(parseDuration(q.getAny({"hop-interval-max", "hop_interval_max"})));
    outbound["up_mbps"] = optionalInteger(q.integer({"upmbps", "up_mbps", "up"}));
    outbound["down_mbps"] = optionalInteger(q.integer({"downmbps", "down_mbps", "down"}));
    outbound["obfs"] = std::move(obfs);
    outbound["password"] = password;
    outbound["tls"] = orNull(buildTls(true, link, q, serverNameFallback(uri, {"sni"}), warnings, /*force=*/true));
    outbound["bbr_profile"] = optionalText(hy2Bbr(q.getAny({"bbr_profile", "bbr-profile"})));
    outbound["disable_chrome_parrot"] = q.flag({"disable_chrome_parrot"});
    return finishOutbound(std::move(outbound), q, uri.name, tags, {.quicOptions = true});
}

// "hysteria" and "hy" (version 1).
Json parseHysteria(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    const ShareUri uri = parseShareUri(link);
    const Query &q = uri.query;
    const std::string auth = secretOf(uri, {"auth", "auth-str", "auth_str", "authstr"});
    if (const auto protocol = q.getAny({"protocol"}); protocol && text::lower(*protocol) != "udp") {
        warnings.push_back(
            {"Hysteria protocol \"" + *protocol + "\" is not supported by sing-box; using QUIC", std::string(link)});
    }

    Json outbound = outboundHead("hysteria", "hysteria", uri);
    outbound["server_ports"] = serverPorts(q);
    outbound["hop_interval"] = optionalText(parseDuration(q.getAny({"hop-interval", "hop_interval"})));
    outbound["up_mbps"] = optionalInteger(q.integer({"upmbps", "up_mbps", "up"}));
    outbound["down_mbps"] = optionalInteger(q.integer({"downmbps", "down_mbps", "down"}));
    outbound["obfs"] = optionalText(q.getAny({"obfs", "obfsParam", "obfs-password"}));
    outbound["auth_str"] = auth;
    outbound["tls"] =
        orNull(buildTls(true, link, q, serverNameFallback(uri, {"peer", "sni"}), warnings, /*force=*/true));
    return finishOutbound(std::move(outbound), q, uri.name, tags, {.quicOptions = true});
}

}  // namespace share
