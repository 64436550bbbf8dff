#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/tls_options.h"
#include "singbox_bridge/share/transport_options.h"

namespace share {

namespace {

// Port hopping: "20000-30000,443" or "20000-30000/443" → ["20000:30000", "443"].
Json serverPorts(const Query &q) {
    const auto value = q.getAny({"mport", "ports", "server_ports", "server-ports"});
    if (!value) return Json();
    std::vector<std::string> ports = text::splitTrimmed(*value, ",/");
    if (ports.empty()) return Json();
    for (auto &range : ports) {
        for (auto &c : range) {
            if (c == '-') c = ':';
        }
    }
    return Json(ports);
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
    return compact(obfs);
}

// The user information when there is one, else the first of `keys`, else empty.
std::string secretOf(const ShareUri &uri, Keys keys) {
    if (uri.userInfo && !uri.userInfo->empty()) return *uri.userInfo;
    return uri.query.getAny(keys).value_or("");
}

// After compaction, so that a 0 given in the link is written as 0.
Json finishQuicOutbound(Json outbound, const Query &q) {
    outbound = compact(outbound);
    applyQuicOptions(outbound, q);
    applyDialerOptions(outbound, q);
    return outbound;
}

}  // namespace

// "hysteria2" and "hy2".
Json parseHysteria2(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    const ShareUri uri = parseShareUri(link);
    const Query &q = uri.query;
    const std::string password = secretOf(uri, {"auth", "password"});
    Json obfs = hy2Obfs(q);

    Json outbound = Json::object();
    outbound["type"] = "hysteria2";
    outbound["tag"] = "hy2";  // stand-in, handed out once the link has parsed
    outbound["server"] = uri.host;
    outbound["server_port"] = uri.port;
    outbound["server_ports"] = serverPorts(q);
    outbound["hop_interval"] = optionalText(parseDuration(q.getAny({"hop-interval", "hop_interval"})));
    outbound["hop_interval_max"] = optionalText(parseDuration(q.getAny({"hop-interval-max", "hop_interval_max"})));
    outbound["up_mbps"] = optionalInteger(q.integer({"upmbps", "up_mbps", "up"}));
    outbound["down_mbps"] = optionalInteger(q.integer({"downmbps", "down_mbps", "down"}));
    outbound["obfs"] = std::move(obfs);
    outbound["password"] = password;
    outbound["tls"] = orNull(buildTls(true, link, q, serverNameFallback(uri, {"sni"}), warnings, /*force=*/true));
    outbound["bbr_profile"] = optionalText(hy2Bbr(q.getAny({"bbr_profile", "bbr-profile"})));
    outbound["disable_chrome_parrot"] = q.flag({"disable_chrome_parrot"});
    outbound = finishQuicOutbound(std::move(outbound), q);
    outbound["tag"] = tags.allocate(tagName(uri), "hy2");
    return outbound;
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

    Json outbound = Json::object();
    outbound["type"] = "hysteria";
    outbound["tag"] = "hysteria";  // stand-in, handed out once the link has parsed
    outbound["server"] = uri.host;
    outbound["server_port"] = uri.port;
    outbound["server_ports"] = serverPorts(q);
    outbound["hop_interval"] = optionalText(parseDuration(q.getAny({"hop-interval", "hop_interval"})));
    outbound["up_mbps"] = optionalInteger(q.integer({"upmbps", "up_mbps", "up"}));
    outbound["down_mbps"] = optionalInteger(q.integer({"downmbps", "down_mbps", "down"}));
    outbound["obfs"] = optionalText(q.getAny({"obfs", "obfsParam", "obfs-password"}));
    outbound["auth_str"] = auth;
    outbound["tls"] =
        orNull(buildTls(true, link, q, serverNameFallback(uri, {"peer", "sni"}), warnings, /*force=*/true));
    outbound = finishQuicOutbound(std::move(outbound), q);
    outbound["tag"] = tags.allocate(tagName(uri), "hysteria");
    return outbound;
}

}  // namespace share
