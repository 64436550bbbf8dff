#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

#include "data/network/http/http_settings.h"

namespace ResponseBody {

// application/json, text/json and every "+json" type, parameters ignored.
bool isJsonContentType(const QByteArray &contentType);

// The body as the caller sees it (HttpResponse::data): JSON for a JSON content
// type (an empty body there is null), text for anything else (an empty body is
// the empty text), null for ResponseType::bytes. A malformed JSON body throws
// nlohmann::json::parse_error.
nlohmann::ordered_json decode(const QByteArray &raw, const QByteArray &contentType, ResponseType responseType);

// Request body bytes: a JSON string is sent as its text, anything else as JSON.
QByteArray encode(const nlohmann::ordered_json &data);

}  // namespace ResponseBody
