#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "singbox_bridge/share/query.h"
#include "singbox_bridge/share/share_json.h"
#include "singbox_bridge/share/share_parse_warning.h"

namespace share {

// The "transport" object of a V2Ray-style link (none for plain TCP); a QUIC
// transport makes the caller force TLS on.
struct TransportBuild {
    std::optional<Json> transport;
    bool isQuic = false;
};

// Overrides that the VMess JSON form passes instead of the query's own keys; an
// empty text still counts as given.
struct TransportOverrides {
    std::optional<std::string> network;
    std::optional<std::string> headerType;
    std::optional<std::string> path;
    std::optional<std::string> host;
    // The gRPC service name when the query names none.
    std::optional<std::string> grpcServiceName;
};

// "ws", "http", "grpc", "httpupgrade", "quic", or none for plain TCP. Throws ShareParseException.
std::optional<std::string> normalizeTransportType(const std::optional<std::string> &type,
                                                  const std::optional<std::string> &headerType, std::string_view link,
                                                  ShareParseWarnings &warnings);

TransportBuild buildTransport(std::string_view link, const Query &query, ShareParseWarnings &warnings,
                              const TransportOverrides &overrides = {});

// The "multiplex" object, or none unless "mux" is on. Throws ShareParseException.
std::optional<Json> buildMultiplex(const Query &query);

// None, the boolean true, or {"enabled": true, "version": 1|2}. Throws ShareParseException.
std::optional<Json> buildUdpOverTcp(const Query &query);

// The "headers" query value as a JSON object of texts; none when it is absent or
// no JSON object. Never throws.
std::optional<Json> parseExtraHeaders(const Query &query);

// Appended after compaction, each only when it applies. Throw ShareParseException (durations).
void applyDialerOptions(Json &outbound, const Query &query);
void applyQuicOptions(Json &outbound, const Query &query);

}  // namespace share
