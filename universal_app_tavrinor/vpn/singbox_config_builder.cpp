#include "universal_app_tavrinor/vpn/singbox_config_builder.h"

#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shared/build_config.h"
#include "singbox_bridge/share/share_json.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_parser.h"
#include "universal_app_tavrinor/vpn/indented_json_text.h"
#include "universal_app_tavrinor/vpn/indented_json_writer.h"
#include "universal_app_tavrinor/vpn/ip_literal.h"
#include "universal_app_tavrinor/vpn/proxy_share_links.h"

namespace {

using Json = nlohmann::ordered_json;

const char *const kSelectorTag = "proxy";
const char *const kDirectTag = "direct";

// Names, addresses and tags are ASCII nearly always: those are narrowed
// straight into the text, without the detour through a QByteArray.
std::string utf8(const QString &text) {
    std::string ascii(static_cast<std::size_t>(text.size()), '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80) return text.toStdString();
        ascii[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    return ascii;
}

const char *outboundTagPrefix(TypeProxyEnum protocol) {
    switch (protocol) {
        case TypeProxyEnum::socks:
            return "socks-";
        case TypeProxyEnum::shadowsocks:
            return "ss-";
        case TypeProxyEnum::vless:
            return "vless-";
        case TypeProxyEnum::http:
        case TypeProxyEnum::none:
            break;
    }
    return "http-";
}

// SingboxConfigBuilder::outboundTag as UTF-8, without the detour through QString.
std::string outboundTagText(const ProxyModel &proxy, TypeProxyEnum protocol) {
    return outboundTagPrefix(protocol) + std::to_string(proxy.id);
}

bool isText(const Json &object, const char *key, const char *value) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() && it->get_ref<const std::string &>() == value;
}

// The host of a link as written in its authority (an IPv6 literal without
// its brackets, a name lower-cased and in ASCII): what the engine will
// connect to. Not QUrl::host(), which rewrites "127.1" as 127.0.0.1 and the
// octal "010.0.0.1" as 8.0.0.1. None when the link is no URI or has no host.
std::optional<QString> linkHost(const QString &link) {
    if (link.isEmpty() || !QUrl(link).isValid()) return std::nullopt;
    const qsizetype schemeEnd = link.indexOf(QLatin1String("://"));
    if (schemeEnd <= 0) return std::nullopt;
    QStringView authority = QStringView(link).mid(schemeEnd + 3);
    for (const QChar end : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')})
        authority = authority.left(authority.indexOf(end) < 0 ? authority.size() : authority.indexOf(end));
    QStringView host = authority.mid(authority.lastIndexOf(QLatin1Char('@')) + 1);
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close < 0) return std::nullopt;
        host = host.mid(1, close - 1);
    } else if (const qsizetype colon = host.lastIndexOf(QLatin1Char(':')); colon >= 0) {
        host = host.left(colon);
    }
    if (host.isEmpty()) return std::nullopt;
    const QString text = host.toString();
    if (isIpLiteral(text)) return text;
    const QString ascii = QString::fromLatin1(QUrl::toAce(text.toLower()));
    if (ascii.isEmpty()) return std::nullopt;
    return ascii;
}

// The proxies' and the backend links' hosts, each sorted out once.
struct DirectHosts {
    // Step 1 of the rewrite: the proxies' own addresses never go through the
    // tunnel. Their CIDRs, each a text, in the order the bypass rule lists
    // them: the proxies' each once, then the links'.
    Json cidrs = Json::array();
    // Names (not addresses) that must resolve outside the tunnel: the
    // proxies' connect hosts, then the backend links' hosts; each once.
    QStringList domains;
};

std::string cidrText(const QString &host, IpLiteralKind kind) {
    std::string cidr = utf8(host);
    cidr += kind == IpLiteralKind::v4 ? "/32" : "/128";
    return cidr;
}

DirectHosts directHosts(const QList<ProxyModel> &proxies, const QStringList &apiLinks) {
    DirectHosts hosts;
    auto &cidrs = hosts.cidrs.get_ref<Json::array_t &>();
    cidrs.reserve(static_cast<std::size_t>(proxies.size()));
    QSet<QString> addresses;  // the CIDR follows from the address
    QSet<QString> names;
    const auto addName = [&](const QString &host) {
        if (host.isEmpty() || names.contains(host)) return;
        names.insert(host);
        hosts.domains.append(host);
    };
    for (const ProxyModel &proxy : proxies) {
        const QString host = proxyConnectHost(proxy);
        const IpLiteralKind kind = ipLiteralKind(host);
        if (kind == IpLiteralKind::none) {
            addName(host);
        } else if (!addresses.contains(host)) {
            addresses.insert(host);
            cidrs.emplace_back(cidrText(host, kind));
        }
    }
    for (const QString &link : apiLinks) {
        const std::optional<QString> host = linkHost(link);
        if (!host) continue;
        const IpLiteralKind kind = ipLiteralKind(*host);
        if (kind == IpLiteralKind::none)
            addName(*host);
        else
            cidrs.emplace_back(cidrText(*host, kind));
    }
    return hosts;
}

// The "ip_cidr" list of the route's first direct rule with CIDRs (a profile
// given whole may bring its own), or an empty list.
Json existingBypassCidrs(const Json &route) {
    const auto rules = route.find("rules");
    if (rules == route.end() || !rules->is_array()) return Json::array();
    for (const Json &rule : *rules) {
        if (!rule.is_object() || !isText(rule, "outbound", kDirectTag)) continue;
        const auto cidrs = rule.find("ip_cidr");
        if (cidrs == rule.end() || !cidrs->is_array() || cidrs->empty()) continue;
        Json texts = Json::array();
        for (const Json &cidr : *cidrs)
            if (cidr.is_string()) texts.push_back(cidr);
        return texts;
    }
    return Json::array();
}

// The route rewritten in place: the bypass rule (the proxies' CIDRs, else the
// profile's own) between the DNS hijacks and the rejections.
void rewriteRoute(Json &route, Json proxyCidrs, bool ipv6Exit) {
    Json bypass;
    if (proxyCidrs.empty()) {
        bypass = existingBypassCidrs(route);
    } else {
        // The bypass rule used to be put into "rules" first: a route without
        // them still gets the key at this place.
        Json &rules = route["rules"];
        if (!rules.is_array()) rules = Json::array();
        bypass = std::move(proxyCidrs);
    }
    route.erase("rule_set");
    route.erase("default_domain_resolver");
    route["auto_detect_interface"] = true;
    route["final"] = kSelectorTag;
    Json rules = Json::array();
    rules.push_back({{"action", "sniff"}});
    rules.push_back({{"protocol", "dns"}, {"action", "hijack-dns"}});
    rules.push_back({{"port", {53, 853}}, {"action", "hijack-dns"}});
    if (!bypass.empty()) {
        Json rule = Json::object();
        rule["ip_cidr"] = std::move(bypass);
        rule["action"] = "route";
        rule["outbound"] = kDirectTag;
        rules.push_back(std::move(rule));
    }
    rules.push_back({{"protocol", "quic"}, {"action", "reject"}});
    rules.push_back({{"network", "udp"}, {"action", "reject"}});
    if (!ipv6Exit) rules.push_back({{"ip_version", 6}, {"action", "reject"}});
    route["rules"] = std::move(rules);
}

void adaptTun(Json &inbound) {
    inbound["address"] = Json::array({"172.19.0.1/30", "fdfe:dcba:9876::1/126"});
    inbound["strict_route"] = false;
    inbound["stack"] = "gvisor";
    inbound["mtu"] = 1400;
    inbound["endpoint_independent_nat"] = false;
    inbound.erase("platform");
}

void adaptOutbound(Json &outbound) {
    if (isText(outbound, "type", "selector")) {
        outbound["interrupt_exist_connections"] = false;
        return;
    }
    outbound.erase("domain_resolver");
    if (isText(outbound, "type", "socks")) {
        outbound.erase("version");
        outbound["network"] = "tcp";
    } else if (isText(outbound, "type", "shadowsocks")) {
        outbound.erase("udp_over_tcp");
    }
}

// The tags of the profile's outbounds, each once, numbered in the order
// added: an open-addressed table of views instead of a hash set of
// thousands of nodes. It views the tags, which stay in place until the
// selectors are appended.
class KnownTags {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Room for `count` tags.
    explicit KnownTags(std::size_t count) {
        std::size_t room = 16;
        while (room < 2 * count) room *= 2;
        m_slots.assign(room, 0);
        m_tags.reserve(count);
    }

    void add(std::string_view tag) {
        if (m_tags.size() * 2 >= m_slots.size()) grow();
        std::uint32_t &slot = m_slots[slotOf(tag)];
        if (slot != 0) return;
        m_tags.push_back(tag);
        slot = static_cast<std::uint32_t>(m_tags.size());
    }
    std::size_t size() const { return m_tags.size(); }
    std::string_view at(std::size_t index) const { return m_tags[index]; }
    // The number of the tag, or npos when there is no such tag.
    std::size_t find(std::string_view tag) const {
        const std::uint32_t slot = m_slots[slotOf(tag)];
        return slot == 0 ? npos : slot - 1;
    }

private:
    // The slot that holds the tag, or the empty one where it would go.
    std::size_t slotOf(std::string_view tag) const {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = std::hash<std::string_view>{}(tag)&mask;
        while (m_slots[at] != 0 && m_tags[m_slots[at] - 1] != tag) at = (at + 1) & mask;
        return at;
    }
    void grow() {
        m_slots.assign(m_slots.size() * 2, 0);
        for (std::size_t i = 0; i < m_tags.size(); ++i) m_slots[slotOf(m_tags[i])] = static_cast<std::uint32_t>(i + 1);
    }

    std::vector<std::string_view> m_tags;
    std::vector<std::uint32_t> m_slots;  // a tag's number + 1; 0 for none
};

// A selector "latency-<cc>" over the outbounds of a country's proxies, kept
// in parts: its members view the outbounds' tags.
struct CountryGroup {
    std::string tag;
    std::vector<std::string_view> members;

    Json json() const {
        Json members = Json::array();
        for (const std::string_view member : this->members) members.push_back(std::string(member));
        Json selector = share::objectWithRoom(4);
        selector["type"] = "selector";
        selector["tag"] = tag;
        selector["outbounds"] = std::move(members);
        selector["interrupt_exist_connections"] = false;
        return selector;
    }
};

// One selector "latency-<cc>" per country over the outbounds of its proxies,
// each outbound once per selector, in the order of the proxies and their
// protocols (http, socks, vless, shadowsocks).
std::vector<CountryGroup> countryLatencyGroups(const KnownTags &known, const QList<ProxyModel> &proxies) {
    struct Group {
        std::string tag;
        std::vector<std::size_t> members;  // indices into `known`
    };
    std::vector<Group> groups;
    std::unordered_map<std::string, std::size_t> indexByTag;
    // Thousands of proxies share a few dozen country codes (several codes may
    // share a group: " de " and "DE").
    QHash<QString, std::size_t> groupByCountry;
    for (const ProxyModel &proxy : proxies) {
        const bool offered[] = {proxy.hasHttp(), proxy.hasSocks5(), proxy.vlessEnabled, proxy.shadowsocksEnabled};
        constexpr TypeProxyEnum kProtocols[] = {TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::vless,
                                                TypeProxyEnum::shadowsocks};
        std::size_t members[4];
        std::size_t count = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            if (!offered[i]) continue;
            char text[32];
            const std::string_view prefix = outboundTagPrefix(kProtocols[i]);
            std::copy(prefix.begin(), prefix.end(), text);
            const char *end = std::to_chars(text + prefix.size(), text + sizeof text, proxy.id).ptr;
            const std::size_t index = known.find(std::string_view(text, static_cast<std::size_t>(end - text)));
            if (index != KnownTags::npos) members[count++] = index;
        }
        if (count == 0) continue;
        auto group = groupByCountry.constFind(proxy.countryId);
        if (group == groupByCountry.cend()) {
            std::string tag = utf8(SingboxConfigBuilder::latencyGroupTag(proxy.countryId));
            const auto [it, created] = indexByTag.try_emplace(tag, groups.size());
            if (created) groups.push_back({std::move(tag), {}});
            group = groupByCountry.insert(proxy.countryId, it->second);
        }
        std::vector<std::size_t> &list = groups[*group].members;
        list.insert(list.end(), members, members + count);
    }
    // A tag repeats in a group only when proxies share an id: the later ones go.
    std::vector<std::size_t> takenBy(known.size(), groups.size());
    std::vector<CountryGroup> selectors;
    selectors.reserve(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        CountryGroup &selector = selectors.emplace_back(CountryGroup{std::move(groups[g].tag), {}});
        selector.members.reserve(groups[g].members.size());
        for (const std::size_t member : groups[g].members) {
            if (takenBy[member] == g) continue;
            takenBy[member] = g;
            selector.members.push_back(known.at(member));
        }
    }
    return selectors;
}

// The profile rewritten; the country selectors, which go after its
// outbounds, are returned in parts.
std::vector<CountryGroup> adaptAssembledProfile(ShareParts &parts, Json dns, Json proxyCidrs, bool ipv6Exit,
                                                const QList<ProxyModel> &proxies) {
    Json &profile = parts.profile;
    profile["log"] = {{"level", "debug"}, {"timestamp", true}};
    profile["dns"] = std::move(dns);
    const auto route = profile.find("route");
    if (route != profile.end() && route->is_object()) rewriteRoute(*route, std::move(proxyCidrs), ipv6Exit);
    if (const auto inbounds = profile.find("inbounds"); inbounds != profile.end() && inbounds->is_array()) {
        for (Json &inbound : *inbounds)
            if (inbound.is_object() && isText(inbound, "type", "tun")) adaptTun(inbound);
    }
    const auto outbounds = profile.find("outbounds");
    if (outbounds == profile.end() || !outbounds->is_array()) return {};
    // One pass over the outbounds, which are thousands: adapted, and their
    // tags gathered for the country groups.
    KnownTags known(outbounds->size() + parts.outbounds.size());
    const auto adapt = [&known](Json &outbound) {
        if (!outbound.is_object()) return;
        adaptOutbound(outbound);
        const auto tag = outbound.find("tag");
        if (tag != outbound.end() && tag->is_string()) known.add(tag->get_ref<const std::string &>());
    };
    for (Json &outbound : *outbounds) adapt(outbound);
    // The plain links' outbounds are written adapted (see writePlainOutbound).
    for (ShareOutbound &outbound : parts.outbounds) {
        if (auto *json = std::get_if<Json>(&outbound))
            adapt(*json);
        else
            known.add(std::get<PlainOutbound>(outbound).tag);
    }
    return countryLatencyGroups(known, proxies);
}

// The engine must never restore a selection it remembered from an earlier run.
void disableSelectedOutboundCache(Json &profile) {
    Json &experimental = profile["experimental"];
    if (!experimental.is_object()) experimental = Json::object();
    experimental["cache_file"] = {{"enabled", false}};
}

// The chosen outbound first in the selector "proxy" and its default.
void applySelectorDefault(Json &profile, const std::string &tag) {
    const auto outbounds = profile.find("outbounds");
    if (outbounds == profile.end() || !outbounds->is_array()) return;
    for (Json &outbound : *outbounds) {
        if (!outbound.is_object() || !isText(outbound, "type", "selector") || !isText(outbound, "tag", kSelectorTag))
            continue;
        const auto current = outbound.find("outbounds");
        if (current == outbound.end()) {
            outbound["default"] = tag;
            outbound["outbounds"] = Json::array({tag});
            return;
        }
        // Rearranged in place: the list names every outbound, thousands.
        if (!current->is_array()) *current = Json::array();
        auto &members = current->get_ref<Json::array_t &>();
        for (Json &member : members)
            if (!member.is_string()) member = member.dump();
        const auto chosen = std::find_if(members.begin(), members.end(), [&tag](const Json &member) {
            return member.get_ref<const std::string &>() == tag;
        });
        if (chosen != members.end())
            std::rotate(members.begin(), chosen, chosen + 1);
        else
            members.insert(members.begin(), Json(tag));
        outbound["default"] = tag;
        return;
    }
}

// A link of the profile: its text, or for the proxies' own HTTP and SOCKS5
// links the proxy and protocol it is made from (its text only when needed).
struct CollectedLink {
    QString text;
    const ProxyModel *proxy = nullptr;
    TypeProxyEnum protocol = TypeProxyEnum::none;
};

QString linkText(const CollectedLink &link) {
    if (!link.proxy) return link.text;
    const std::optional<QString> text = link.protocol == TypeProxyEnum::socks ? ProxyShareLinks::socks5(*link.proxy)
                                                                              : ProxyShareLinks::http(*link.proxy);
    return text.value_or(QString());
}

bool hasProxyLink(const ProxyModel &proxy, TypeProxyEnum protocol) {
    return protocol == TypeProxyEnum::socks ? proxy.hasSocks5() : proxy.hasHttp();
}

// Whether two of the proxies' own links have the same text. The text is the
// scheme, the user, password and tag percent-encoded in UTF-8, the port and
// the host (between brackets when it has a ':'): the same text is the same
// parts, as long as no host comes between brackets already. Asked only of
// links of the same id, which are few.
bool sameProxyLink(const CollectedLink &a, const CollectedLink &b) {
    const bool socks = a.protocol == TypeProxyEnum::socks;
    return a.protocol == b.protocol && a.proxy->id == b.proxy->id &&
           (socks ? a.proxy->portSocks5 == b.proxy->portSocks5 : a.proxy->portHttp == b.proxy->portHttp) &&
           proxyConnectHost(*a.proxy) == proxyConnectHost(*b.proxy) &&
           a.proxy->username.toUtf8() == b.proxy->username.toUtf8() &&
           a.proxy->password.toUtf8() == b.proxy->password.toUtf8();
}

// The links of the profile in order, duplicates not yet removed.
std::vector<CollectedLink> candidateLinks(TypeProxyEnum protocol, const ProxyModel &selected,
                                          const QStringList &apiLinks, const QList<ProxyModel> &proxies) {
    std::vector<CollectedLink> links;
    links.reserve(static_cast<std::size_t>(proxies.size()) * 2 + static_cast<std::size_t>(apiLinks.size()) + 1);
    const QString ending = QLatin1Char('#') + SingboxConfigBuilder::outboundTag(selected, protocol);
    const auto first = std::find_if(apiLinks.cbegin(), apiLinks.cend(),
                                    [&ending](const QString &link) { return link.endsWith(ending); });
    if (first != apiLinks.cend()) {
        if (!first->isEmpty()) links.push_back({*first, nullptr, TypeProxyEnum::none});
    } else if (protocol != TypeProxyEnum::shadowsocks && protocol != TypeProxyEnum::vless) {
        // SingboxConfigBuilder::classicLinkFor.
        const TypeProxyEnum classic = protocol == TypeProxyEnum::socks ? TypeProxyEnum::socks : TypeProxyEnum::http;
        if (hasProxyLink(selected, classic)) links.push_back({QString(), &selected, classic});
    }
    for (const ProxyModel &proxy : proxies) {
        for (const TypeProxyEnum made : {TypeProxyEnum::http, TypeProxyEnum::socks})
            if (hasProxyLink(proxy, made)) links.push_back({QString(), &proxy, made});
    }
    for (const QString &link : apiLinks)
        if (!link.isEmpty()) links.push_back({link, nullptr, TypeProxyEnum::none});
    return links;
}

// Whether the proxies' links can be told apart by their parts: no other link
// could have the text of one (no "http://" or "socks5://" link from the
// backend) and no host is between brackets.
bool comparableByParts(const std::vector<CollectedLink> &links) {
    return std::none_of(links.begin(), links.end(), [](const CollectedLink &link) {
        if (!link.proxy)
            return link.text.startsWith(QLatin1String("http://")) || link.text.startsWith(QLatin1String("socks5://"));
        return proxyConnectHost(*link.proxy).startsWith(QLatin1Char('['));
    });
}

// SingboxConfigBuilder::collectShareLinks, each link with what made it: the
// first of each text. The proxies' thousands of links are compared by their
// parts, among those of the same id, instead of written out to be compared.
std::vector<CollectedLink> collectLinks(TypeProxyEnum protocol, const ProxyModel &selected, const QStringList &apiLinks,
                                        const QList<ProxyModel> &proxies) {
    std::vector<CollectedLink> links = candidateLinks(protocol, selected, apiLinks, proxies);
    std::vector<bool> repeated(links.size(), false);
    if (comparableByParts(links)) {
        std::vector<std::size_t> byId;
        byId.reserve(links.size());
        for (std::size_t i = 0; i < links.size(); ++i)
            if (links[i].proxy) byId.push_back(i);
        std::stable_sort(byId.begin(), byId.end(),
                         [&links](std::size_t a, std::size_t b) { return links[a].proxy->id < links[b].proxy->id; });
        for (std::size_t run = 0; run < byId.size();) {
            std::size_t end = run + 1;
            while (end < byId.size() && links[byId[end]].proxy->id == links[byId[run]].proxy->id) ++end;
            for (std::size_t later = run + 1; later < end; ++later)
                for (std::size_t earlier = run; earlier < later && !repeated[byId[later]]; ++earlier)
                    repeated[byId[later]] = sameProxyLink(links[byId[earlier]], links[byId[later]]);
            run = end;
        }
        QSet<QString> texts;
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (links[i].proxy) continue;
            repeated[i] = texts.contains(links[i].text);
            texts.insert(links[i].text);
        }
    } else {
        QSet<QString> texts;
        for (std::size_t i = 0; i < links.size(); ++i) {
            const QString text = linkText(links[i]);
            repeated[i] = texts.contains(text);
            texts.insert(text);
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < links.size(); ++i)
        if (!repeated[i]) links[kept++] = std::move(links[i]);
    links.resize(kept);
    return links;
}

// The link ProxyShareLinks wrote for the proxy, in its parts.
PlainProxyLink plainLink(const ProxyModel &proxy, TypeProxyEnum protocol) {
    const bool socks = protocol == TypeProxyEnum::socks;
    return {socks ? PlainProxyLink::Scheme::socks5 : PlainProxyLink::Scheme::http,
            utf8(proxy.username),
            utf8(proxy.password),
            utf8(proxyConnectHost(proxy)),
            socks ? proxy.portSocks5 : proxy.portHttp,
            outboundTagText(proxy, protocol)};
}

// The parsed and assembled links; the proxies' own links are handed over in
// their parts when the parser can take them so, which spares writing
// thousands of links out and reading them back, and their outbounds stay in
// parts, which spares as many JSON objects.
ShareParts parsedProfile(const std::vector<CollectedLink> &links) {
    std::vector<ShareLine> lines;
    lines.reserve(links.size());
    for (const CollectedLink &link : links) {
        if (link.proxy)
            lines.emplace_back(plainLink(*link.proxy, link.protocol));
        else
            lines.emplace_back(utf8(link.text));
    }
    if (std::optional<ShareParts> parts = ShareParser::parseLinesInParts(std::move(lines))) return std::move(*parts);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(links.size()));
    for (const CollectedLink &link : links) texts.append(linkText(link));
    return {ShareParser::parse(utf8(texts.join(QLatin1Char('\n')))).config, {}};
}

// A plain link's outbound as the profile has it: the parser's, without the
// SOCKS version and with SOCKS over TCP only (adaptOutbound).
template <typename Writer>
void writePlainOutbound(Writer &out, const PlainOutbound &outbound, int indent) {
    const int inner = indent + indented_json::kIndentStep;
    const bool socks = outbound.link.scheme == PlainProxyLink::Scheme::socks5;
    bool first = true;
    out.put("{\n");
    out.member(first, inner, "type");
    out.text(socks ? "socks" : "http");
    out.member(first, inner, "tag");
    out.text(outbound.tag);
    out.member(first, inner, "server");
    out.text(outbound.link.host);
    out.member(first, inner, "server_port");
    out.integer(outbound.link.port);
    if (!outbound.link.user.empty()) {
        out.member(first, inner, "username");
        out.text(outbound.link.user);
    }
    if (!outbound.link.password.empty()) {
        out.member(first, inner, "password");
        out.text(outbound.link.password);
    }
    if (socks) {
        out.member(first, inner, "network");
        out.text("tcp");
    }
    out.close('}', indent);
}

// A country selector as dump(2) writes its JSON.
template <typename Writer>
void writeCountryGroup(Writer &out, const CountryGroup &group, int indent) {
    const int inner = indent + indented_json::kIndentStep;
    bool first = true;
    out.put("{\n");
    out.member(first, inner, "type");
    out.text("selector");
    out.member(first, inner, "tag");
    out.text(group.tag);
    out.member(first, inner, "outbounds");
    if (group.members.empty()) {
        out.put("[]");
    } else {
        out.put("[\n");
        bool firstTag = true;
        for (const std::string_view tag : group.members) {
            out.nextElement(firstTag, inner + indented_json::kIndentStep);
            out.text(tag);
        }
        out.close(']', inner);
    }
    out.member(first, inner, "interrupt_exist_connections");
    out.put("false");
    out.close('}', indent);
}

// Whether the profile has the list of outbounds that the parts' outbounds
// and the country selectors go into: always when they were made (the
// assembled profile lists the selector "proxy" and "direct"; selectors are
// made only over a list's tags).
bool hasOutboundList(const Json &profile) {
    if (!profile.is_object()) return false;
    const auto outbounds = profile.find("outbounds");
    return outbounds != profile.end() && outbounds->is_array() && !outbounds->empty();
}

// The profile as dump(2) writes it: the parts' outbounds after the first of
// its "outbounds", the country selectors after the last.
template <typename Writer>
void writeProfile(Writer &out, const ShareParts &parts, const std::vector<CountryGroup> &groups) {
    const Json &profile = parts.profile;
    constexpr int kMember = indented_json::kIndentStep;
    constexpr int kElement = 2 * indented_json::kIndentStep;
    const auto outbounds = profile.find("outbounds");
    out.put("{\n");
    bool firstMember = true;
    for (auto member = profile.begin(); member != profile.end(); ++member) {
        out.member(firstMember, kMember, member.key());
        if (member != outbounds) {
            out.value(*member, kMember);
            continue;
        }
        out.put("[\n");
        bool firstElement = true;
        const auto &list = outbounds->get_ref<const Json::array_t &>();
        out.nextElement(firstElement, kElement);
        out.value(list.front(), kElement);
        for (const ShareOutbound &outbound : parts.outbounds) {
            out.nextElement(firstElement, kElement);
            if (const auto *plain = std::get_if<PlainOutbound>(&outbound))
                writePlainOutbound(out, *plain, kElement);
            else
                out.value(std::get<Json>(outbound), kElement);
        }
        for (auto element = list.begin() + 1; element != list.end(); ++element) {
            out.nextElement(firstElement, kElement);
            out.value(*element, kElement);
        }
        for (const CountryGroup &group : groups) {
            out.nextElement(firstElement, kElement);
            writeCountryGroup(out, group, kElement);
        }
        out.close(']', kMember);
    }
    out.close('}', 0);
}

QString profileText(ShareParts &&parts, const std::vector<CountryGroup> &groups) {
    if (!hasOutboundList(parts.profile)) return indentedJsonText(parts.profile);
    try {
        return indented_json::writeTwice([&](auto &out) { writeProfile(out, parts, groups); });
    } catch (const indented_json::BinaryValue &) {
        // The library lays the text out; the plain outbounds are adapted
        // first (adapting again changes nothing).
        std::vector<Json> selectors;
        for (const CountryGroup &group : groups) selectors.push_back(group.json());
        Json profile = std::move(parts).joined();
        Json &outbounds = profile["outbounds"];
        for (Json &outbound : outbounds)
            if (outbound.is_object()) adaptOutbound(outbound);
        for (Json &selector : selectors) outbounds.push_back(std::move(selector));
        return indentedJsonText(profile);
    }
}

}  // namespace

SingboxConfigBuilder::Options SingboxConfigBuilder::Options::fromBuildConfig() {
    return Options{BuildConfig::dnsOverHttpsHost()};
}

SingboxConfigBuilder::SingboxConfigBuilder() : SingboxConfigBuilder(Options::fromBuildConfig()) {}

SingboxConfigBuilder::SingboxConfigBuilder(Options options) : m_options(std::move(options)) {}

QString SingboxConfigBuilder::buildConfig(TypeProxyEnum protocol, const ProxyModel &selected,
                                          const QStringList &apiLinks, const QList<ProxyModel> &proxies) const {
    const std::vector<CollectedLink> links = collectLinks(protocol, selected, apiLinks, proxies);
    if (links.empty()) throw ShareParseException("No share links found in input");
    ShareParts parts = parsedProfile(links);
    const bool ipv6Exit = usesIpv6Exit(selected);

    DirectHosts hosts = directHosts(proxies, apiLinks);
    const std::vector<CountryGroup> groups =
        adaptAssembledProfile(parts, buildDns(hosts.domains), std::move(hosts.cidrs), ipv6Exit, proxies);
    disableSelectedOutboundCache(parts.profile);
    applySelectorDefault(parts.profile, utf8(outboundTag(selected, protocol)));
    return profileText(std::move(parts), groups);
}

QStringList SingboxConfigBuilder::collectShareLinks(TypeProxyEnum protocol, const ProxyModel &selected,
                                                    const QStringList &apiLinks, const QList<ProxyModel> &proxies) {
    QStringList texts;
    for (const CollectedLink &link : collectLinks(protocol, selected, apiLinks, proxies)) texts.append(linkText(link));
    return texts;
}

nlohmann::ordered_json SingboxConfigBuilder::buildDns(const QStringList &directDomains) const {
    Json servers = Json::array();
    servers.push_back({{"type", "fakeip"}, {"tag", "fakeip"}, {"inet4_range", "198.18.0.0/15"}});
    servers.push_back({{"type", "https"},
                       {"tag", "proxy-dns"},
                       {"server", utf8(m_options.dnsOverHttpsHost)},
                       {"server_port", 443},
                       {"path", "/dns-query"},
                       {"domain_resolver", "direct-dns"},
                       {"detour", kSelectorTag}});
    servers.push_back({{"type", "udp"}, {"tag", "direct-dns"}, {"server", "1.1.1.1"}, {"server_port", 53}});

    Json rules = Json::array();
    rules.push_back({{"query_type", {"HTTPS", "SVCB", "AAAA"}}, {"action", "reject"}});
    if (!directDomains.isEmpty()) {
        Json domains = Json::array();
        for (const QString &domain : directDomains) domains.push_back(utf8(domain));
        rules.push_back({{"action", "route"}, {"domain", std::move(domains)}, {"server", "direct-dns"}});
    }
    rules.push_back({{"query_type", {"A"}}, {"server", "fakeip"}});

    Json dns = share::objectWithRoom(4);
    dns["final"] = "proxy-dns";
    dns["strategy"] = "ipv4_only";
    dns["servers"] = std::move(servers);
    dns["rules"] = std::move(rules);
    return dns;
}

QString SingboxConfigBuilder::outboundTag(const ProxyModel &proxy, TypeProxyEnum protocol) {
    return QLatin1String(outboundTagPrefix(protocol)) + QString::number(proxy.id);
}

QString SingboxConfigBuilder::latencyGroupTag(const QString &countryCode) {
    const QString code = countryCode.trimmed().toLower();
    return QLatin1String("latency-") + (code.isEmpty() ? QStringLiteral("unknown") : code);
}

bool SingboxConfigBuilder::usesIpv6Exit(const ProxyModel &proxy) {
    return proxy.ipVersion == IpVersion::six || ipLiteralKind(proxy.ip) == IpLiteralKind::v6;
}

std::optional<QString> SingboxConfigBuilder::classicLinkFor(const ProxyModel &proxy, TypeProxyEnum protocol) {
    switch (protocol) {
        case TypeProxyEnum::socks:
            return ProxyShareLinks::socks5(proxy);
        case TypeProxyEnum::shadowsocks:
        case TypeProxyEnum::vless:
            return std::nullopt;
        case TypeProxyEnum::http:
        case TypeProxyEnum::none:
            break;
    }
    return ProxyShareLinks::http(proxy);
}
