/*
 * Splits share links into ShareUri by hand. parseShareUri trims the link and takes the scheme
 * before the first "://". It then peels the fragment, the query, the path and the user information
 * off the rest, in that order, before reading host and port. parseBase64AuthorityLink decodes a
 * base64 authority, rebuilds a plain link from it and passes that through parseShareUri. user()
 * and password() split the undecoded user information kept in rawUserInfo.
 */
#include "singbox_bridge/share/share_uri.h"

#include "singbox_bridge/share/share_codec.h"
#include "singbox_bridge/share/share_parse_exception.h"
#include "singbox_bridge/share/share_text.h"

namespace share {

// User name and password are split at the first ":" of the user information as
// written and decoded one by one, so "a%3Ab:c" is the user "a:b" with the
// password "c"; without escaped colons this is the same as splitting the
// decoded text.
std::optional<std::string> ShareUri::user() const {
    if (!rawUserInfo) return std::nullopt;
    const std::size_t colon = rawUserInfo->find(':');
    return decodeComponent(std::string_view(*rawUserInfo).substr(0, colon));
}

std::optional<std::string> ShareUri::password() const {
    if (!rawUserInfo) return std::nullopt;
    const std::size_t colon = rawUserInfo->find(':');
    if (colon == std::string::npos) return std::nullopt;
    return decodeComponent(std::string_view(*rawUserInfo).substr(colon + 1));
}

bool ShareUri::hostIsIp() const { return looksLikeIp(host); }

ShareUri parseShareUri(std::string_view link) {
    ShareUri uri;
    const std::string_view trimmed = text::trimView(link);
    uri.raw = std::string(trimmed);
    const std::size_t sep = trimmed.find("://");
    // sep == 0 rejects an empty scheme such as "://host"; the message quotes the link untrimmed.
    if (sep == std::string_view::npos || sep == 0) throw ShareParseException("Not a share URI: " + std::string(link));
    uri.scheme = text::lower(trimmed.substr(0, sep));
    std::string_view rest = trimmed.substr(sep + 3);

    // The fragment is cut first, so "?", "/" or "@" inside the name are not delimiters; the query
    // comes next, so a "/" in a query value does not start the path.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        uri.name = decodeComponent(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    std::string_view queryText;
    if (const std::size_t q = rest.find('?'); q != std::string_view::npos) {
        queryText = rest.substr(q + 1);
        rest = rest.substr(0, q);
    }
    if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        uri.path = std::string(rest.substr(slash));
        rest = rest.substr(0, slash);
    }
    // The last "@" ends the user information, so "a@b@host" keeps "a@b" as the user information.
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
        uri.rawUserInfo = std::string(rest.substr(0, at));
        uri.userInfo = decodeComponent(*uri.rawUserInfo);
        rest = rest.substr(at + 1);
    }

    std::string_view host;
    std::optional<std::string_view> portText;
    // A bracketed host is IPv6, and the port is read only from a ":" right after "]": "[::1]:443"
    // gives host "::1" and port text "443".
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string_view::npos) throw ShareParseException("Invalid IPv6 host in " + uri.raw);
        host = rest.substr(1, close - 1);
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty() && after.front() == ':') portText = after.substr(1);
    } else if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        host = rest.substr(0, colon);
        portText = rest.substr(colon + 1);
    } else {
        host = rest;
    }
    uri.host = text::trim(host);
    if (uri.host.empty()) throw ShareParseException("Missing host in " + uri.raw);
    if (portText) uri.portText = std::string(*portText);

    // No port text, or none that readInteger reads, gives the scheme's default; a number outside
    // 1..65535 throws instead of falling back.
    const auto port = portText ? readInteger(*portText) : std::nullopt;
    if (!port) {
        uri.port = defaultPortForScheme(uri.scheme);
    } else if (*port < 1 || *port > 65535) {
        throw ShareParseException("Invalid port in " + uri.raw);
    } else {
        uri.port = static_cast<int>(*port);
    }
    uri.query = Query::parse(queryText);
    return uri;
}

std::optional<Base64AuthorityLink> parseBase64AuthorityLink(std::string_view link) {
    const std::string_view trimmed = text::trimView(link);
    const std::size_t sep = trimmed.find("://");
    // Unlike parseShareUri, a missing "://" gives none here instead of a throw.
    if (sep == std::string_view::npos) return std::nullopt;
    const std::string_view body = trimmed.substr(sep + 3);
    // Base64 may hold "/", so only the query and the fragment end the encoded part.
    const std::size_t end = body.find_first_of("?#");
    const std::string_view encoded = body.substr(0, end);
    // A plain authority ("user:pass@host:port") is no base64: those marks are
    // outside its alphabet, so the decoding would fail anyway.
    if (encoded.find_first_of(":@%") != std::string_view::npos) return std::nullopt;
    const auto decoded = decodeBase64(encoded);
    if (!decoded) return std::nullopt;
    // Splitting at the last "@" keeps any "@" inside the credentials.
    const std::size_t at = decoded->rfind('@');
    if (at == std::string::npos) return std::nullopt;
    Base64AuthorityLink result;
    result.credentials = decoded->substr(0, at);
    std::string rebuilt = std::string(trimmed.substr(0, sep + 3)) + decoded->substr(at + 1);
    // The query and the fragment go back as written, still undecoded.
    if (end != std::string_view::npos) rebuilt += body.substr(end);
    result.uri = parseShareUri(rebuilt);
    return result;
}

}  // namespace share
