/*
 * Builds a complete sing-box profile around parsed proxy outbounds and inspects existing
 * configurations. assembleProfile collects the non-empty tags and the distinct server host names.
 * assembleProfileAround builds a skeleton whose "outbounds" holds only the "proxy" selector and
 * "direct", and the proxies are moved in between those two. In the DNS section, lookups of the
 * proxies' own host names go to the local resolver, not through "proxy"; every other lookup goes
 * to resolvers detoured through "proxy". extractProxyOutbounds and isCompleteSingboxConfig read a
 * configuration rather than build one.
 */
#include "singbox_bridge/share/profile_assembler.h"

#include <set>

#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"

namespace share {

namespace {

// Public resolvers reached through the proxy: DNS over TLS and DNS over HTTPS.
constexpr const char *kDnsOverTlsServer = "8.8.8.8";
constexpr const char *kDnsOverHttpsServer = "1.1.1.1";
// The mixed inbound listens on this port, and the TUN's platform HTTP proxy points at the same
// one, so both change together.
constexpr int kMixedPort = 2080;

bool isIpLiteral(std::string_view host) { return looksLikeIp(host); }

// Rules run in order: PTR and ANY queries and ".arpa" names are rejected first, then the proxies'
// host names go to "dns-direct". Everything else falls to "final". With no host names, the routing
// rule is left out.
Json dnsSection(const std::vector<std::string> &hostnames) {
    Json servers = Json::array();
    servers.push_back({{"type", "local"}, {"tag", "dns-direct"}});
    servers.push_back({{"type", "tls"},
                       {"tag", "dns-google"},
                       {"server", kDnsOverTlsServer},
                       {"server_port", 853},
                       {"detour", "proxy"}});
    servers.push_back({{"type", "https"}, {"tag", "dns-remote"}, {"server", kDnsOverHttpsServer}, {"detour", "proxy"}});
    Json rules = Json::array();
    rules.push_back({{"query_type", {"PTR", "ANY"}}, {"action", "reject"}});
    rules.push_back({{"domain_suffix", ".arpa"}, {"action", "reject"}});
    if (!hostnames.empty()) rules.push_back({{"action", "route"}, {"domain", hostnames}, {"server", "dns-direct"}});
    Json dns = objectWithRoom(4);
    dns["servers"] = std::move(servers);
    dns["rules"] = std::move(rules);
    dns["final"] = "dns-google";
    dns["strategy"] = "ipv4_only";
    return dns;
}

Json inboundsSection() {
    Json tun = objectWithRoom(10);
    tun["type"] = "tun";
    tun["tag"] = "tun-in";
    tun["address"] = Json::array({"172.19.0.1/30"});
    tun["mtu"] = 1400;
    tun["auto_route"] = true;
    tun["strict_route"] = true;
    // This points at the mixed inbound built on the next line.
    tun["platform"] = {{"http_proxy", {{"enabled", true}, {"server", "127.0.0.1"}, {"server_port", kMixedPort}}}};
    Json mixed = {{"type", "mixed"}, {"tag", "mixed-in"}, {"listen", "127.0.0.1"}, {"listen_port", kMixedPort}};
    return Json::array({std::move(tun), std::move(mixed)});
}

Json routeSection() {
    Json rules = Json::array();
    // Sniffing comes first so the later protocol rule can recognise DNS. The port rule also
    // catches DNS traffic on ports 53 and 853.
    rules.push_back({{"action", "sniff"}});
    rules.push_back({{"protocol", "dns"}, {"action", "hijack-dns"}});
    rules.push_back({{"port", {53, 853}}, {"action", "hijack-dns"}});
    // Private addresses go direct; anything matched by no rule goes to "proxy" through "final".
    rules.push_back({{"ip_is_private", true}, {"outbound", "direct"}});
    Json route = objectWithRoom(6);
    route["rules"] = std::move(rules);
    route["final"] = "proxy";
    route["auto_detect_interface"] = true;
    // Domain names that outbounds dial are resolved through the local resolver.
    route["default_domain_resolver"] = "dns-direct";
    return route;
}

}  // namespace

void HostnameList::add(std::string_view server) {
    server = text::trimView(server);
    // The value is trimmed, and empty values, IP literals and names already seen are skipped.
    // m_seen compares with std::less<>, so it can be searched with a string_view without building
    // a string. The list then copies the stored name, which keeps names in first-seen order.
    if (server.empty() || isIpLiteral(server) || m_seen.contains(server)) return;
    m_names.push_back(*m_seen.emplace(server).first);
}

void HostnameList::addServerOf(const Json &outbound) {
    // A text server (nearly always) is looked at where it lies.
    if (outbound.is_object()) {
        const auto it = outbound.find("server");
        // A string server is read where it lies. Anything else goes through memberText, and an
        // empty result is then dropped by add.
        if (it != outbound.end() && it->is_string()) return add(std::string_view(it->get_ref<const std::string &>()));
    }
    add(memberText(outbound, "server"));
}

std::vector<std::string> outboundHostnames(const std::vector<Json> &outbounds) {
    HostnameList names;
    for (const auto &outbound : outbounds) names.addServerOf(outbound);
    return names.take();
}

Json assembleProfile(std::vector<Json> outbounds) {
    if (outbounds.empty()) throw ShareParseException("No outbounds to assemble");
    Json tags = Json::array();
    for (const auto &outbound : outbounds) {
        const auto it = outbound.find("tag");
        // Only non-empty string tags join the selector. An outbound without one is still placed in
        // the list below. When no outbound has a tag, assembleProfileAround throws.
        if (it != outbound.end() && it->is_string() && !it->get_ref<const std::string &>().empty()) tags.push_back(*it);
    }
    // The host names are gathered before the outbounds are moved out.
    Json profile = assembleProfileAround(std::move(tags), outboundHostnames(outbounds));
    auto &list = profile["outbounds"].get_ref<Json::array_t &>();
    // Index 0 is the selector, so the proxies land before "direct". For example, [proxy, direct]
    // plus outbounds a and b becomes [proxy, a, b, direct].
    list.insert(list.begin() + 1, std::make_move_iterator(outbounds.begin()), std::make_move_iterator(outbounds.end()));
    return profile;
}

Json assembleProfileAround(Json tags, const std::vector<std::string> &hostnames) {
    if (tags.empty()) throw ShareParseException("Parsed outbounds are missing tags");
    // Room for the "default" a profile builder may add: growing would copy
    // the list of every tag.
    Json selector = objectWithRoom(6);
    selector["type"] = "selector";
    selector["tag"] = "proxy";
    selector["outbounds"] = std::move(tags);
    selector["interrupt_exist_connections"] = true;
    Json list = Json::array();
    list.push_back(std::move(selector));
    list.push_back({{"type", "direct"}, {"tag", "direct"}});

    Json profile = objectWithRoom(8);
    profile["log"] = {{"level", "info"}, {"timestamp", true}};
    profile["dns"] = dnsSection(hostnames);
    profile["inbounds"] = inboundsSection();
    profile["outbounds"] = std::move(list);
    profile["route"] = routeSection();
    return profile;
}

std::vector<Json> extractProxyOutbounds(const Json &config) {
    std::vector<Json> proxies;
    // A non-object, a missing "outbounds" or a non-array one gives an empty list.
    const auto it = config.is_object() ? config.find("outbounds") : config.end();
    if (it == config.end() || !it->is_array()) return proxies;
    for (const auto &element : *it) {
        if (!element.is_object()) continue;
        const std::string type = memberText(element, "type");
        // An element with no "type" or an empty one is skipped along with the five non-proxy
        // types. Every other element is copied.
        if (type.empty() || type == "selector" || type == "urltest" || type == "direct" || type == "block" ||
            type == "dns") {
            continue;
        }
        proxies.push_back(element);
    }
    return proxies;
}

bool isCompleteSingboxConfig(const Json &config) {
    if (!config.is_object()) return false;
    const auto it = config.find("outbounds");
    if (it == config.end() || !it->is_array() || it->empty()) return false;
    return config.contains("inbounds") || config.contains("route") || config.contains("dns");
}

}  // namespace share
