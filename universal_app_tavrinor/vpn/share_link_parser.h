#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Finds the VLESS or Shadowsocks share link in whatever the backend answered
// when a protocol was enabled, and tags links with an outbound tag.
class ShareLinkParser {
public:
    // `value` is any decoded JSON value: a text is normalised; an object is
    // searched under "link", "url", "uri", "connection_string",
    // "connectionString", "vless", "shadowsocks", "data" (in this order) and
    // then through its other values; a list element by element. None when no
    // VLESS or Shadowsocks link is found.
    static std::optional<QString> extractShareLink(const nlohmann::ordered_json &value);

    // The link without its fragment, trimmed, followed by "#" and the
    // percent-encoded tag.
    static QString withOutboundTag(const QString &link, const QString &tag);

    // Trimmed and unquoted; the first vless://, ss:// or shadowsocks:// link
    // inside the text (any case), with a "shadowsocks://" scheme written
    // "ss://" (the only spelling the share-link parser knows). None when the
    // text holds no such link.
    static std::optional<QString> normalizeLink(const QString &text);
};
