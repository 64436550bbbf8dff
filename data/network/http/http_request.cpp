/*
 * Builds the final URL of an HttpRequest from its settings' base URL, its path and its JSON query
 * parameters, and reads boolean flags from its extra map.
 */
#include "data/network/http/http_request.h"

namespace {

// Strings go in raw without JSON quotes and booleans as true/false; anything else is dumped JSON,
// so 3 gives "3" and {"a":1} gives {"a":1}.
QString scalarText(const nlohmann::ordered_json &v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromStdString(v.dump());  // numbers in decimal, nested values as JSON
}

void appendPair(QString &out, const QString &key, const nlohmann::ordered_json &value) {
    if (!out.isEmpty()) out += QLatin1Char('&');
    out += QString::fromLatin1(QUrl::toPercentEncoding(key));
    if (value.is_null()) return;
    out += QLatin1Char('=');
    out += QString::fromLatin1(QUrl::toPercentEncoding(scalarText(value)));
}

bool isAbsoluteHttpUrl(const QString &path) {
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

}  // namespace

// Non-object parameters give empty text. Each array element becomes its own pair and a null value
// a bare key: {"id":[1,2],"q":null} gives "id=1&id=2&q".
QString encodeQuery(const nlohmann::ordered_json &queryParameters) {
    QString out;
    if (!queryParameters.is_object()) return out;
    for (const auto &[key, value] : queryParameters.items()) {
        const QString k = QString::fromStdString(key);
        if (value.is_array()) {
            for (const auto &element : value) appendPair(out, k, element);
        } else {
            appendPair(out, k, value);
        }
    }
    return out;
}

bool HttpRequest::extraFlag(const QString &key) const {
    const auto it = extra.constFind(key);
    return it != extra.constEnd() && it->toBool();
}

QUrl HttpRequest::uri() const {
    const QString baseUrl = settings ? settings->baseUrl : QString();
    QString text;
    if (isAbsoluteHttpUrl(path)) {
        text = path;
    } else if (baseUrl.endsWith(QLatin1Char('/')) && path.startsWith(QLatin1Char('/'))) {
        text = baseUrl + path.mid(1);
    } else if (!baseUrl.isEmpty() && !path.isEmpty() && !baseUrl.endsWith(QLatin1Char('/')) &&
               !path.startsWith(QLatin1Char('/'))) {
        text = baseUrl + QLatin1Char('/') + path;
    } else {
        text = baseUrl + path;
    }
    const QString encoded = encodeQuery(queryParameters);
    if (!encoded.isEmpty()) text += (text.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + encoded;
    return QUrl(text, QUrl::StrictMode);
}
