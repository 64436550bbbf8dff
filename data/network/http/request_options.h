#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/network/http/cancel_token.h"
#include "data/network/http/http_headers.h"

// How a response body is handed to the caller.
enum class ResponseType {
    json,   // JSON content types are decoded as JSON, anything else arrives as text
    plain,  // always text (UTF-8, malformed sequences replaced)
    bytes,  // raw bytes only (HttpResponse::rawBody)
};

using StatusValidator = std::function<bool(int status)>;

inline constexpr std::chrono::milliseconds kDefaultHttpTimeout{90'000};

// The defaults of one HTTP client.
struct BaseOptions {
    QString baseUrl;
    std::chrono::milliseconds connectTimeout = kDefaultHttpTimeout;
    std::chrono::milliseconds sendTimeout = kDefaultHttpTimeout;
    std::chrono::milliseconds receiveTimeout = kDefaultHttpTimeout;
    bool followRedirects = true;
    int maxRedirects = 5;
    HttpHeaders headers;
    ResponseType responseType = ResponseType::json;
    StatusValidator validateStatus;  // empty: 200..299 succeed
    bool receiveDataWhenStatusError = true;
    QVariantMap extra;
};

// Per-request overrides; whatever is absent comes from the client's BaseOptions.
// Headers and extra are merged over the client's.
struct Options {
    std::optional<QByteArray> method;
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> sendTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    std::optional<bool> followRedirects;
    std::optional<int> maxRedirects;
    HttpHeaders headers;
    std::optional<QByteArray> contentType;
    std::optional<ResponseType> responseType;
    StatusValidator validateStatus;
    std::optional<bool> receiveDataWhenStatusError;
    QVariantMap extra;
};

// Everything about one request as it travels through the interceptor chain.
// Interceptors may change any field before the request is sent.
struct RequestOptions {
    QByteArray method = "GET";
    QString baseUrl;
    QString path;  // appended to baseUrl unless it is an absolute http(s) URL
    nlohmann::ordered_json queryParameters = nlohmann::ordered_json::object();
    std::optional<nlohmann::ordered_json> data;  // request body
    HttpHeaders headers;
    ResponseType responseType = ResponseType::json;
    std::chrono::milliseconds connectTimeout = kDefaultHttpTimeout;
    std::chrono::milliseconds sendTimeout = kDefaultHttpTimeout;
    std::chrono::milliseconds receiveTimeout = kDefaultHttpTimeout;
    bool followRedirects = true;
    int maxRedirects = 5;
    StatusValidator validateStatus;  // empty: 200..299 succeed
    bool receiveDataWhenStatusError = true;
    QVariantMap extra;  // free-form flags of the interceptors
    std::shared_ptr<CancelToken> cancelToken;

    std::optional<QByteArray> contentType() const { return headers.value("content-type"); }
    void setContentType(const QByteArray &type) { headers.set("content-type", type); }

    bool isStatusValid(int status) const;
    bool extraFlag(const QString &key) const;

    // baseUrl + path + the encoded query.
    QUrl uri() const;
};

// Builds the request options of one call from the client's defaults.
RequestOptions composeRequestOptions(const BaseOptions &base, const QString &path, const QByteArray &method,
                                     std::optional<nlohmann::ordered_json> data, nlohmann::ordered_json queryParameters,
                                     const Options &options);

// Query text as the REST client sends it: numbers in decimal, booleans as
// true/false, a list repeats its key once per element, a null value gives the
// bare key without "=". Keys and values are percent-encoded.
QString encodeQuery(const nlohmann::ordered_json &queryParameters);
