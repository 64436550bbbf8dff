/*
 * Converts between raw HTTP body bytes and JSON values. decode chooses between parsing JSON and
 * returning UTF-8 text, based on the response type and the content type; encode turns a JSON value
 * back into bytes.
 */
#include "data/network/http/response_body.h"

#include <QString>

namespace ResponseBody {

bool isJsonContentType(const QByteArray &contentType) {
    QByteArray mime = contentType;
    // Everything from the first semicolon on is dropped before comparing, so "Application/JSON;
    // charset=utf-8" compares as "application/json".
    const qsizetype semicolon = mime.indexOf(';');
    if (semicolon >= 0) mime.truncate(semicolon);
    mime = mime.trimmed().toLower();
    return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

nlohmann::ordered_json decode(const QByteArray &raw, const QByteArray &contentType, ResponseType responseType) {
    if (responseType == ResponseType::bytes) return nullptr;
    if (responseType == ResponseType::json && isJsonContentType(contentType)) {
        if (raw.trimmed().isEmpty()) return nullptr;
        return nlohmann::ordered_json::parse(raw.constBegin(), raw.constEnd());
    }
    // QString::fromUtf8 replaces malformed sequences instead of failing.
    return QString::fromUtf8(raw).toStdString();
}

QByteArray encode(const nlohmann::ordered_json &data) {
    if (data.is_string()) return QByteArray::fromStdString(data.get<std::string>());
    // The replace handler swaps invalid UTF-8 inside strings for a replacement character instead
    // of throwing.
    return QByteArray::fromStdString(data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace ResponseBody
