#include "universal_app_tavrinor/vpn/share_link_parser.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

#include "universal_app_tavrinor/vpn/proxy_share_links.h"

namespace {

constexpr std::array<const char *, 8> kLinkKeys = {
    "link", "url", "uri", "connection_string", "connectionString", "vless", "shadowsocks", "data"};

const QLatin1String kShadowsocksScheme("shadowsocks://");

bool isQuoted(const QString &text) {
    if (text.size() < 2) return false;
    const QChar first = text.front();
    return (first == QLatin1Char('"') || first == QLatin1Char('\'')) && text.back() == first;
}

bool hasLinkScheme(const QString &text) {
    return text.startsWith(QLatin1String("vless://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("ss://"), Qt::CaseInsensitive) ||
           text.startsWith(kShadowsocksScheme, Qt::CaseInsensitive);
}

}  // namespace

std::optional<QString> ShareLinkParser::normalizeLink(const QString &input) {
    static const QRegularExpression kLink(
        QStringLiteral(R"((vless://\S+|ss://\S+|shadowsocks://\S+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString text = input.trimmed();
    // Quotes are stripped only when the same quote opens and closes the text, so "abc stays as it
    // is.
    if (isQuoted(text)) text = text.mid(1, text.size() - 2).trimmed();
    const QRegularExpressionMatch match = kLink.match(text);
    if (match.hasMatch()) text = match.captured(1);
    if (!hasLinkScheme(text)) return std::nullopt;
    if (text.startsWith(kShadowsocksScheme, Qt::CaseInsensitive))
        return QLatin1String("ss://") + text.mid(kShadowsocksScheme.size());
    return text;
}

std::optional<QString> ShareLinkParser::extractShareLink(const nlohmann::ordered_json &value) {
    if (value.is_string()) return normalizeLink(QString::fromStdString(value.get_ref<const std::string &>()));
    if (value.is_array()) {
        // Elements are tried in order, and the first one that yields a link wins.
        for (const auto &element : value)
            if (auto link = extractShareLink(element)) return link;
        return std::nullopt;
    }
    if (!value.is_object()) return std::nullopt;
    for (const char *key : kLinkKeys) {
        const auto it = value.find(key);
        if (it == value.end()) continue;
        // A key whose value holds no link falls through to the next key instead of ending the
        // search.
        if (auto link = extractShareLink(*it)) return link;
    }
    // The named keys found nothing: searching them again could not change
    // that, and would make the search exponential in the nesting depth.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string &key = it.key();
        if (std::find(kLinkKeys.begin(), kLinkKeys.end(), key) != kLinkKeys.end()) continue;
        if (auto link = extractShareLink(*it)) return link;
    }
    return std::nullopt;
}

QString ShareLinkParser::withOutboundTag(const QString &link, const QString &tag) {
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    const QString base = (hash < 0 ? link : link.left(hash)).trimmed();
    return base + QLatin1Char('#') + encodeUriComponent(tag);
}
