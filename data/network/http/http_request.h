#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/network/http/cancel_token.h"
#include "data/network/http/http_headers.h"
#include "data/network/http/http_settings.h"

// One request, as its caller writes it and as it then travels through the
// interceptor chain (which may change any field before it is sent):
//
//   client.request({.method = "POST", .path = "/user/login", .body = body});
//
// `settings` absent: the client puts in its own settings when it takes the
// request, so every interceptor and the exchange see them present.
struct HttpRequest {
    QByteArray method = "GET";
    QString path{};  // appended to the base URL unless it is an absolute http(s) URL
    nlohmann::ordered_json queryParameters = nlohmann::ordered_json::object();
    std::optional<nlohmann::ordered_json> body{};
    HttpHeaders headers{};
    QVariantMap extra{};  // free-form flags of the interceptors
    std::shared_ptr<CancelToken> cancelToken{};
    std::optional<HttpSettings> settings{};

    std::optional<QByteArray> contentType() const { return headers.value("content-type"); }
    void setContentType(const QByteArray &type) { headers.set("content-type", type); }
    bool extraFlag(const QString &key) const;

    // Base URL + path + the encoded query.
    QUrl uri() const;
};

// Query text as the REST client sends it: numbers in decimal, booleans as
// true/false, a list repeats its key once per element, a null value gives the
// bare key without "=". Keys and values are percent-encoded.
QString encodeQuery(const nlohmann::ordered_json &queryParameters);
