#include "singbox_bridge/share/transport_options.h"

#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"

namespace share {

namespace {

struct PathEarlyData {
    std::optional<std::string> path;
    std::optional<std::int64_t> earlyData;
};

// E.g. "a.com, b.com;c.com" gives ["a.com","b.com","c.com"]; a value holding only separators gives
// none.
std::optional<Json> hostList(const std::optional<std::string> &host) {
    if (!host) return std::nullopt;
    auto names = text::splitTrimmed(*host, ",;");
    if (names.empty()) return std::nullopt;
    return Json(names);
}

PathEarlyData stripEarlyData(const std::optional<std::string> &rawPath) {
    // The path is percent-decoded before the split, so an encoded "?ed=" is found too.
    if (!rawPath || rawPath->empty()) return {};
    const std::string path = decodeComponent(*rawPath);
    const std::size_t q = path.find('?');
    // E.g. "/ws?ed=2048" gives path "/ws" and 2048; "?ed=2048" gives path "/".
    if (q == std::string::npos) return {path, std::nullopt};
    std::string before = path.substr(0, q);
    if (before.empty()) before = "/";
    return {before, Query::parse(std::string_view(path).substr(q + 1)).integer({"ed"})};
}

Json webSocket(const Query &q, const std::optional<std::string> &rawPath, const std::optional<std::string> &host) {
    const PathEarlyData split = stripEarlyData(rawPath);
    auto maxEarlyData = q.integer({"ed", "max-early-data", "max_early_data"});
    // An "ed" key in the query wins over one inside the path.
    if (!maxEarlyData) maxEarlyData = split.earlyData;
    auto headerName = q.getAny({"eh", "early-data-header-name", "early_data_header_name"});
    // Early data with no header name given defaults to the Sec-WebSocket-Protocol header.
    if (!headerName && maxEarlyData) headerName = "Sec-WebSocket-Protocol";
    Json headers = Json::object();
    if (host && !host->empty()) headers["Host"] = *host;
    if (auto extra = parseExtraHeaders(q)) {
        // Extra headers are merged after Host, so a "Host" entry in them replaces the host key's
        // value.
        for (auto &[name, value] : extra->items()) headers[name] = value;
    }
    Json ws = objectWithRoom(8);
    ws["type"] = "ws";
    ws["path"] = optionalText(split.path);
    if (!headers.empty()) ws["headers"] = std::move(headers);
    ws["max_early_data"] = optionalInteger(maxEarlyData);
    ws["early_data_header_name"] = optionalText(headerName);
    return compact(std::move(ws));
}

}  // namespace

std::optional<std::string> normalizeTransportType(const std::optional<std::string> &rawType,
                                                  const std::optional<std::string> &rawHeaderType,
                                                  std::string_view link, ShareParseWarnings &warnings) {
    // A missing type reads as "tcp", and a missing header type as blank.
    const std::string type = text::lower(text::trimView(rawType.value_or("tcp")));
    const std::string headerType = text::lower(text::trimView(rawHeaderType.value_or("")));
    if (type == "kcp" || type == "mkcp" || type == "xhttp" || type == "splithttp" || type == "split" ||
        type == "xhttpupgrade" || type == "mekya") {
        throw ShareParseException("Transport \"" + type + "\" is not supported by sing-box");
    }
    // A type that is blank after trimming counts as plain TCP as well.
    if (type.empty() || type == "tcp" || type == "raw" || type == "none") {
        if (headerType == "http") {
            warnings.push_back(
                {"TCP HTTP header obfuscation is not supported by sing-box; using raw TCP", std::string(link)});
        }
        return std::nullopt;
    }
    if (type == "ws" || type == "websocket") return "ws";
    if (type == "http" || type == "h2" || type == "h2c") return "http";
    if (type == "grpc" || type == "gun") return "grpc";
    if (type == "httpupgrade" || type == "http_upgrade" || type == "http-upgrade") return "httpupgrade";
    if (type == "quic") return "quic";
    throw ShareParseException("Unknown transport \"" + type + "\"");
}

TransportBuild buildTransport(std::string_view link, const Query &q, ShareParseWarnings &warnings,
                              const TransportOverrides &overrides) {
    // An override that is present, even as empty text, replaces every query key for that field.
    const auto network = overrides.network ? overrides.network : q.getAny({"type", "net", "network", "transport"});
    const auto headerType =
        overrides.headerType ? overrides.headerType : q.getAny({"headerType", "header_type", "headertype"});
    const auto type = normalizeTransportType(network, headerType, link, warnings);
    // Plain TCP gives no transport and isQuic false.
    if (!type) return {};
    const auto path = overrides.path ? overrides.path : q.getAny({"path", "http-path"});
    const auto host = overrides.host ? overrides.host : q.getAny({"host", "authority"});

    // WebSocket builds its own path, headers and early-data fields.
    if (*type == "ws") return {webSocket(q, path, host), false};
    // The QUIC transport has only a type; isQuic tells the caller to force TLS on.
    if (*type == "quic") return {Json{{"type", "quic"}}, true};
    Json t = objectWithRoom(8);
    t["type"] = *type;
    if (*type == "http") {
        t["host"] = orNull(hostList(host));
        // HTTP keeps only the path part; an "ed" value in it is dropped.
        t["path"] = optionalText(stripEarlyData(path).path);
        t["method"] = optionalText(q.getAny({"method"}));
        t["headers"] = orNull(parseExtraHeaders(q));
        t["idle_timeout"] = optionalText(parseDuration(q.getAny({"idle_timeout", "idle-timeout"})));
        t["ping_timeout"] = optionalText(parseDuration(q.getAny({"ping_timeout", "ping-timeout"})));
    } else if (*type == "grpc") {
        t["service_name"] =
            q.getAny({"servicename", "service_name", "service-name"}).value_or(overrides.grpcServiceName.value_or(""));
        t["idle_timeout"] = optionalText(parseDuration(q.getAny({"idle_timeout", "idle-timeout"})));
        t["ping_timeout"] = optionalText(parseDuration(q.getAny({"ping_timeout", "ping-timeout"})));
        t["permit_without_stream"] = q.flag({"permit_without_stream", "permit-without-stream"});
    } else {  // httpupgrade
        t["host"] = optionalText(host);
        t["path"] = optionalText(stripEarlyData(path).path);
        t["headers"] = orNull(parseExtraHeaders(q));
    }
    return {compact(std::move(t)), false};
}

std::optional<Json> buildMultiplex(const Query &q) {
    // Without the "mux" flag every other mux key is ignored.
    if (!q.flag({"mux", "multiplex"})) return std::nullopt;
    const std::string protocol = text::lower(q.getAny({"mux-protocol", "mux_protocol", "mux_proto"}).value_or(""));
    // An empty protocol is allowed and left unset in the object.
    if (!protocol.empty() && protocol != "h2mux" && protocol != "smux" && protocol != "yamux") {
        throw ShareParseException("Unknown multiplex protocol \"" + protocol + "\" (supported: h2mux, smux, yamux)");
    }
    Json brutal;
    if (q.flag({"mux-brutal", "mux_brutal"})) {
        Json b = Json::object();
        b["enabled"] = true;
        b["up_mbps"] = optionalInteger(q.integer({"mux-brutal-up", "mux_brutal_up"}));
        b["down_mbps"] = optionalInteger(q.integer({"mux-brutal-down", "mux_brutal_down"}));
        // brutal stays null unless "mux-brutal" is set.
        brutal = compact(std::move(b));
    }
    Json mux = objectWithRoom(8);
    mux["enabled"] = true;
    mux["protocol"] = protocol.empty() ? Json() : Json(protocol);
    mux["max_connections"] = optionalInteger(q.integer({"mux-max-connections", "mux_max_connections"}));
    mux["min_streams"] = optionalInteger(q.integer({"mux-min-streams", "mux_min_streams"}));
    mux["max_streams"] = optionalInteger(q.integer({"mux-max-streams", "mux_max_streams"}));
    mux["padding"] = q.flag({"mux-padding", "mux_padding"});
    mux["brutal"] = std::move(brutal);
    return compact(std::move(mux));
}

std::optional<Json> buildUdpOverTcp(const Query &q) {
    if (!q.flag({"uot", "udp-over-tcp", "udp_over_tcp"})) return std::nullopt;
    const auto version = q.integer({"uot-version", "uot_version", "udp_over_tcp_version", "udp-over-tcp-version"});
    // "uot" without a version gives the boolean true; version 1 or 2 gives the object, and e.g. 3
    // throws.
    if (!version) return Json(true);
    if (*version != 1 && *version != 2) {
        throw ShareParseException("Unknown UDP-over-TCP version " + std::to_string(*version) + " (supported: 1, 2)");
    }
    return Json{{"enabled", true}, {"version", *version}};
}

std::optional<Json> parseExtraHeaders(const Query &q) {
    const auto raw = q.getAny({"headers", "header"});
    if (!raw) return std::nullopt;
    const std::string_view value = text::trimView(*raw);
    // Only a value starting with "{" is decoded; any other text is ignored without a warning.
    if (value.empty() || value.front() != '{') return std::nullopt;
    const auto decoded = decodeJson(value);
    if (!decoded || !decoded->is_object()) return std::nullopt;
    Json headers = Json::object();
    for (const auto &[name, item] : decoded->items()) {
        // Each value is turned into text by jsonTextForm, and entries with an empty name are
        // skipped.
        if (!name.empty()) headers[name] = jsonTextForm(item);
    }
    return headers;
}

void applyDialerOptions(Json &outbound, const Query &q) {
    // Only true flags are written; a false or missing flag leaves the key out.
    if (q.flag({"tfo", "tcp-fast-open", "tcp_fast_open"})) outbound["tcp_fast_open"] = true;
    if (q.flag({"mptcp", "tcp-multi-path", "tcp_multi_path"})) outbound["tcp_multi_path"] = true;
    if (q.flag({"udp-fragment", "udp_fragment"})) outbound["udp_fragment"] = true;
    if (auto timeout = parseDuration(q.getAny({"connect_timeout", "connect-timeout"}))) {
        outbound["connect_timeout"] = *timeout;
    }
}

void applyQuicOptions(Json &outbound, const Query &q) {
    // Besides the sing-box name, the shorter "idle" alias is read.
    if (auto v = parseDuration(q.getAny({"idle_timeout", "idle-timeout", "idle"}))) outbound["idle_timeout"] = *v;
    if (auto v = parseDuration(q.getAny({"keep_alive_period", "keep-alive-period", "keepalive", "keep-alive"}))) {
        outbound["keep_alive_period"] = *v;
    }
    if (auto v = q.integer({"stream_receive_window", "recvwindowconn", "recv_window_conn", "recvWindowConn"})) {
        outbound["stream_receive_window"] = *v;
    }
    if (auto v = q.integer({"connection_receive_window", "recvwindow", "recv_window", "recvWindow"})) {
        outbound["connection_receive_window"] = *v;
    }
    if (q.flag({"disable_path_mtu_discovery", "disable_mtu_discovery", "disable-mtu-discovery"})) {
        outbound["disable_path_mtu_discovery"] = true;
    }
    if (auto v = q.integer({"max_concurrent_streams"})) outbound["max_concurrent_streams"] = *v;
    if (auto v = q.integer({"initial_packet_size"})) outbound["initial_packet_size"] = *v;
}

}  // namespace share
