/*
 * Turns requests, responses and transport errors into multi-line debug text and writes it under
 * the "HTTP" log name. Each describe method builds a first line of arrow, method and redactedUrl,
 * then headerLines and bodyText add indented lines; bodyText runs JSON through redactJson and cuts
 * long text. The three hooks only log and return next(), so this interceptor never alters or stops
 * the chain.
 */
#include "data/network/http/http_log_interceptor.h"

#include <QUrlQuery>

#include "shared/app_logger.h"
#include "shared/log.h"

namespace {

const QString kHttpLogInterceptorLogName = QStringLiteral("HTTP");

QString bodyText(const nlohmann::ordered_json &data) {
    if (data.is_null()) return QStringLiteral("<none>");
    QString text;
    if (data.is_string()) {
        // Text bodies are not parsed; the logger's own masking still applies.
        text = Redaction::redact(QString::fromStdString(data.get<std::string>()));
    } else {
        text = QString::fromStdString(HttpLogInterceptor::redactJson(data).dump(
            -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    if (text.size() > HttpLogInterceptor::maxBodyChars)
        text = text.left(HttpLogInterceptor::maxBodyChars) + QStringLiteral("… (%1 chars)").arg(text.size());
    return text;
}

// Writes one indented "name: value" line per header, in stored order. The name is read as Latin-1,
// the value as UTF-8, and both go to Redaction::redactHeaderValue, which decides per name.
QString headerLines(const HttpHeaders &headers) {
    QString text;
    for (const auto &h : headers.entries()) {
        const QString name = QString::fromLatin1(h.first);
        text += QStringLiteral("\n  ") + name + QStringLiteral(": ") +
                Redaction::redactHeaderValue(name, QString::fromUtf8(h.second));
    }
    return text;
}

}  // namespace

// A secret key with a non-null value is replaced whole by Redaction::mask, even when that value is
// an object. A null value stays null, other members and array elements are walked recursively, and
// scalars return as they are. Example: {"user":{"token":"abc"},"token":null} masks only the inner
// token and keeps "token":null.
nlohmann::ordered_json HttpLogInterceptor::redactJson(const nlohmann::ordered_json &value) {
    if (value.is_object()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto &[key, member] : value.items()) {
            out[key] = Redaction::isSecretKey(QString::fromStdString(key)) && !member.is_null()
                           ? nlohmann::ordered_json(Redaction::mask.toStdString())
                           : redactJson(member);
        }
        return out;
    }
    if (value.is_array()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto &element : value) out.push_back(redactJson(element));
        return out;
    }
    return value;
}

// User info is dropped. Query items are read fully encoded, so keys and values go back out as they
// came. Only the key is decoded, and only to test it, so a percent-encoded secret key is still
// matched.
QString HttpLogInterceptor::redactedUrl(const HttpRequest &request) {
    QUrl url = request.uri();
    url.setUserInfo(QString());
    if (url.hasQuery()) {
        QUrlQuery query(url);
        QUrlQuery masked;
        for (const auto &item : query.queryItems(QUrl::FullyEncoded)) {
            const QString key = QUrl::fromPercentEncoding(item.first.toUtf8());
            masked.addQueryItem(item.first, Redaction::isSecretKey(key) ? Redaction::mask : item.second);
        }
        url.setQuery(masked);
    }
    return url.toString();
}

QString HttpLogInterceptor::describeRequest(const HttpRequest &request) {
    QString text = QStringLiteral("→ ") + QString::fromLatin1(request.method) + QLatin1Char(' ') + redactedUrl(request);
    text += headerLines(request.headers);
    if (request.body) text += QStringLiteral("\n  body: ") + bodyText(*request.body);
    return text;
}

QString HttpLogInterceptor::describeResponse(const HttpResponse &response) {
    QString text = QStringLiteral("← ") +
                   (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("-")) +
                   QLatin1Char(' ') + QString::fromLatin1(response.request.method) + QLatin1Char(' ') +
                   redactedUrl(response.request);
    text += headerLines(response.headers);
    text += QStringLiteral("\n  body: ") + bodyText(response.data);
    return text;
}

// The message line appears only when the message is non-empty. Status and body lines appear only
// when the error carries a response.
QString HttpLogInterceptor::describeError(const TransportException &error) {
    QString text = QStringLiteral("✖ ") + transportExceptionTypeName(error.type()) + QLatin1Char(' ') +
                   QString::fromLatin1(error.request().method) + QLatin1Char(' ') + redactedUrl(error.request());
    if (!error.message().isEmpty()) text += QStringLiteral("\n  message: ") + error.message();
    if (error.response()) {
        const auto &r = *error.response();
        text += QStringLiteral("\n  status: ") + (r.statusCode ? QString::number(*r.statusCode) : QStringLiteral("-"));
        text += QStringLiteral("\n  body: ") + bodyText(r.data);
    }
    return text;
}

QCoro::Task<InterceptorStep> HttpLogInterceptor::onRequest(HttpRequest &request) {
    Log::d(describeRequest(request), kHttpLogInterceptorLogName);
    co_return InterceptorStep::next();
}

QCoro::Task<InterceptorStep> HttpLogInterceptor::onResponse(HttpResponse &response) {
    Log::d(describeResponse(response), kHttpLogInterceptorLogName);
    co_return InterceptorStep::next();
}

QCoro::Task<InterceptorStep> HttpLogInterceptor::onError(TransportException &error) {
    Log::d(describeError(error), kHttpLogInterceptorLogName);
    co_return InterceptorStep::next();
}
