#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/network/http/http_headers.h"
#include "data/network/http/http_request.h"

// One HTTP answer. `data` is the decoded body: JSON for JSON content types,
// a JSON string holding the text otherwise, null when there is no body.
struct HttpResponse {
    HttpRequest request;
    std::optional<int> statusCode;
    QString statusMessage;
    HttpHeaders headers;
    nlohmann::ordered_json data;
    QByteArray rawBody;
    QUrl realUri;  // after redirects
};
