#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "singbox_bridge/share/share_json.h"

// Wraps proxy outbounds into a complete sing-box profile: a selector "proxy" over
// all of them, a direct outbound, TUN and local mixed inbounds, DNS with a local
// resolver for the proxies' own host names, and routing through "proxy" except
// for private addresses.
namespace share {

// Throws ShareParseException when there is no outbound or none has a tag.
Json assembleProfile(std::vector<Json> outbounds);

// assembleProfile() without the outbounds themselves: its "outbounds" holds
// the selector "proxy" over `tags` and "direct", and the outbounds (whose
// `tags` and server `hostnames` these are) go between them. Throws
// ShareParseException when `tags` is empty.
Json assembleProfileAround(Json tags, const std::vector<std::string> &hostnames);

// Copies of the configuration's outbounds that are proxies (not selector,
// urltest, direct, block or dns), in order.
std::vector<Json> extractProxyOutbounds(const Json &config);

// Has a non-empty "outbounds" array and at least one of "inbounds", "route", "dns".
bool isCompleteSingboxConfig(const Json &config);

// The outbounds' server host names (IP literals left out), each once, in order.
std::vector<std::string> outboundHostnames(const std::vector<Json> &outbounds);

// Gathers what outboundHostnames() returns, one outbound's server at a time.
class HostnameList {
public:
    // The server's text form (empty for none).
    void add(std::string_view server);
    // The outbound's "server".
    void addServerOf(const Json &outbound);
    std::vector<std::string> take() { return std::move(m_names); }

private:
    std::vector<std::string> m_names;
    std::set<std::string, std::less<>> m_seen;
};

}  // namespace share
