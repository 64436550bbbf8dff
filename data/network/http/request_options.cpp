/*
 * Builds a RequestOptions for one call from a client's BaseOptions and per-call Options, then
 * gives it URL building, query encoding, status checking and extra-flag reading.
 * composeRequestOptions takes each scalar setting from Options when present and from BaseOptions
 * otherwise.
 */
#include "data/network/http/request_options.h"

namespace {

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

// Non-object input gives empty text; arrays repeat the key and null gives a bare key, so
// {"tag":["a","b"],"all":true} gives "tag=a&tag=b&all=true".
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

// An empty validator means 200..299 succeed: 204 passes, 304 fails.
bool RequestOptions::isStatusValid(int status) const {
    if (validateStatus) return validateStatus(status);
    return status >= 200 && status <= 299;
}

bool RequestOptions::extraFlag(const QString &key) const {
    const auto it = extra.constFind(key);
    return it != extra.constEnd() && it->toBool();
}

QUrl RequestOptions::uri() const {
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
    const QString query = encodeQuery(queryParameters);
    if (!query.isEmpty()) text += (text.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + query;
    return QUrl(text, QUrl::StrictMode);
}

// Non-object query parameters become an empty object. Headers start from the client's, with the
// call's merged over them; an explicit contentType is set afterwards, so it replaces a
// content-type from either. The call's extra keys overwrite the client's. A non-empty call
// validator replaces the client's, which may itself be empty. The cancel token stays null here.
RequestOptions composeRequestOptions(const BaseOptions &base, const QString &path, const QByteArray &method,
                                     std::optional<nlohmann::ordered_json> data, nlohmann::ordered_json queryParameters,
                                     const Options &options) {
    RequestOptions r;
    r.method = options.method.value_or(method);
    r.baseUrl = base.baseUrl;
    r.path = path;
    r.queryParameters = queryParameters.is_object() ? std::move(queryParameters) : nlohmann::ordered_json::object();
    r.data = std::move(data);
    r.headers = base.headers;
    r.headers.merge(options.headers);
    if (options.contentType) r.setContentType(*options.contentType);
    r.responseType = options.responseType.value_or(base.responseType);
    r.connectTimeout = options.connectTimeout.value_or(base.connectTimeout);
    r.sendTimeout = options.sendTimeout.value_or(base.sendTimeout);
    r.receiveTimeout = options.receiveTimeout.value_or(base.receiveTimeout);
    r.followRedirects = options.followRedirects.value_or(base.followRedirects);
    r.maxRedirects = options.maxRedirects.value_or(base.maxRedirects);
    r.validateStatus = options.validateStatus ? options.validateStatus : base.validateStatus;
    r.receiveDataWhenStatusError = options.receiveDataWhenStatusError.value_or(base.receiveDataWhenStatusError);
    r.extra = base.extra;
    r.extra.insert(options.extra);
    return r;
}
