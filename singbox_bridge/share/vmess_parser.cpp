#include "singbox_bridge/share/outbound_skeleton.h"
#include "singbox_bridge/share/scheme_parsers.h"
#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"
#include "singbox_bridge/share/tls_options.h"
#include "singbox_bridge/share/transport_options.h"
#include "singbox_bridge/share/v2ray_family.h"

namespace share {

namespace {

using Fields = std::initializer_list<std::string_view>;

// The first field that is present, not null and not blank, as trimmed text
// (numbers and booleans through their text form); else the empty text.
std::string field(const Json &object, Fields names) {
    for (const auto name : names) {
        const auto it = object.find(name);
        if (it == object.end() || it->is_null()) continue;
        std::string value = text::trim(jsonTextForm(*it));
        if (!value.empty()) return value;
    }
    return {};
}

// Form-encodes a query component (spaces as "+"), so Query::parse reads back
// exactly the text given.
std::string encodeQueryComponent(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

struct QueryRow {
    std::string_view name;
    Fields fields;
};

// The JSON fields that the shared TLS, transport and multiplex builders read
// from a query, restated under their query names.
const QueryRow kQueryRows[] = {
    {"sni", {"sni"}},
    {"fp", {"fp", "fingerprint"}},
    {"alpn", {"alpn"}},
    {"pbk", {"pbk"}},
    {"sid", {"sid"}},
    {"ech", {"ech"}},
    {"security", {"tls", "security"}},
    {"insecure", {"allowInsecure", "insecure", "skip-cert-verify"}},
    {"path", {"path"}},
    {"host", {"host"}},
    {"serviceName", {"serviceName", "servicename"}},
    {"mux", {"mux"}},
    {"ed", {"ed"}},
    {"eh", {"eh"}},
    {"packetEncoding", {"packetEncoding"}},
    {"pinSHA256", {"pinSHA256", "pinsha256"}},
    {"fragment", {"fragment"}},
    {"disable_sni", {"disable_sni"}},
    {"global_padding", {"globalPadding", "global_padding"}},
    {"authenticated_length", {"authenticatedLength", "authenticated_length"}},
    {"min_version", {"min_version", "minVersion"}},
    {"max_version", {"max_version", "maxVersion"}},
};

// Each row takes the first field that is present and not null; an empty one
// stops the row without adding anything.
std::string vmessQuery(const Json &object) {
    std::string query;
    for (const auto &row : kQueryRows) {
        for (const auto name : row.fields) {
            const auto it = object.find(name);
            if (it == object.end() || it->is_null()) continue;
            const std::string value = jsonTextForm(*it);
            if (!value.empty()) {
                if (!query.empty()) query += '&';
                query += std::string(row.name) + '=' + encodeQueryComponent(value);
            }
            break;
        }
    }
    return query;
}

bool namesTls(std::string_view security) {
    const std::string lowered = text::lower(security);
    return lowered == "tls" || lowered == "xtls" || lowered == "reality";
}

// The base64 JSON form ("v2rayN" style): the payload's fields are restated as a
// query so the shared TLS, transport and multiplex builders apply unchanged.
Json vmessJson(const std::string &payload, const std::string &name, TagAllocator &tags, ShareParseWarnings &warnings,
               const std::string &link) {
    // A payload that is no JSON fails as this link only: one broken entry of a
    // subscription must not cost the user the others.
    const auto decoded = decodeJson(payload);
    if (!decoded) throw ShareParseException("VMess JSON payload is not valid JSON");
    const Json &object = *decoded;
    if (!object.is_object()) throw ShareParseException("VMess JSON payload must be an object");

    const std::string server = field(object, {"add", "host", "server", "addr"});
    const std::int64_t port = readInteger(field(object, {"port"})).value_or(0);
    const std::string id = field(object, {"id", "uuid"});
    if (server.empty() || port <= 0 || id.empty()) throw ShareParseException("VMess JSON is missing add/port/id");
    // A port sing-box cannot hold would make the whole profile unusable, so it
    // fails here, as this link only.
    if (port > 65535) throw ShareParseException("Invalid port in " + link);

    std::string tagWish = name;
    if (tagWish.empty()) tagWish = field(object, {"ps", "remark", "name", "tag"});
    const std::string security = field(object, {"scy", "security", "encrypt", "encryption"});
    const std::int64_t alterId = readInteger(field(object, {"aid", "alterId", "alter_id"})).value_or(0);

    TransportOverrides overrides;
    if (std::string network = field(object, {"net", "network"}); !network.empty()) {
        overrides.network = std::move(network);
        overrides.headerType = field(object, {"type", "headerType"});
    } else {
        overrides.network = field(object, {"net", "type", "network"});
        overrides.headerType = field(object, {"type", "headerType", "header_type"});
    }
    overrides.path = field(object, {"path"});
    overrides.host = field(object, {"host"});
    // The widespread payload form carries a gRPC service name in "path"; a
    // "serviceName" field, when there is one, still wins.
    overrides.grpcServiceName = overrides.path;

    const Query q = Query::parse(vmessQuery(object));
    TransportBuild transport = buildTransport(link, q, warnings, overrides);
    const bool defaultTls = namesTls(field(object, {"tls", "security"}));
    std::string serverName = field(object, {"sni", "peer"});
    if (serverName.empty()) serverName = field(object, {"host"});
    auto tls = buildTls(defaultTls, link, q, serverName, warnings, /*force=*/transport.isQuic);
    const std::string packetEncoding = field(object, {"packetEncoding", "packet_encoding", "packet-encoding"});

    Json outbound = outboundHead("vmess", "vmess", server, port);
    outbound["uuid"] = id;
    outbound["security"] = vmessSecurity(security.empty() ? "auto" : security);
    outbound["alter_id"] = alterId;
    outbound["tls"] = orNull(std::move(tls));
    outbound["transport"] = orNull(std::move(transport.transport));
    outbound["packet_encoding"] = optionalText(vmessPacketEncoding(packetEncoding));
    outbound["global_padding"] = q.flag({"global_padding", "globalpadding"});
    outbound["authenticated_length"] = q.flag({"authenticated_length", "authenticatedlength"});
    outbound["multiplex"] = orNull(buildMultiplex(q));
    return finishOutbound(std::move(outbound), q, tagWish, tags);
}

}  // namespace

// Two forms share the scheme: base64 of a JSON object, and a URI like VLESS's.
Json parseVmess(const std::string &link, TagAllocator &tags, ShareParseWarnings &warnings) {
    constexpr std::size_t kPrefix = 8;  // "vmess://"
    if (link.size() >= kPrefix && link.compare(5, 3, "://") == 0) {
        const std::string_view body = std::string_view(link).substr(kPrefix);
        const std::size_t hash = body.find('#');
        const std::string name =
            hash == std::string_view::npos ? std::string() : decodeComponent(body.substr(hash + 1));
        if (const auto decoded = decodeBase64(body.substr(0, hash))) {
            const std::string_view payload = text::trimView(*decoded);
            if (!payload.empty() && payload.front() == '{') {
                return vmessJson(std::string(payload), name, tags, warnings, link);
            }
        }
    }
    const ShareUri uri = parseShareUri(link);
    return buildV2rayOutbound(uri, tags, warnings, V2rayType::Vmess, std::nullopt);
}

}  // namespace share
