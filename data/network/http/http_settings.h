#pragma once

#include <QString>
#include <chrono>
#include <functional>

inline constexpr std::chrono::milliseconds kDefaultHttpTimeout{90'000};

// How a response body is handed to the caller.
enum class ResponseType {
    json,   // JSON content types are decoded as JSON, anything else arrives as text
    plain,  // always text (UTF-8, malformed sequences replaced)
    bytes,  // raw bytes only (HttpResponse::rawBody)
};

using StatusValidator = std::function<bool(int status)>;

// The settings a request is sent with. A client holds one value as its
// defaults; a request that names none is sent with a copy of those, and one
// that needs something else carries its own complete value (a copy of the
// client's with its changes), so nothing is merged field by field.
struct HttpSettings {
    QString baseUrl{};  // empty for a client that only requests absolute URLs
    std::chrono::milliseconds connectTimeout = kDefaultHttpTimeout;
    std::chrono::milliseconds sendTimeout = kDefaultHttpTimeout;
    std::chrono::milliseconds receiveTimeout = kDefaultHttpTimeout;
    bool followRedirects = true;
    int maxRedirects = 5;
    ResponseType responseType = ResponseType::json;
    StatusValidator validateStatus{};  // empty: 200..299 succeed
    bool receiveDataWhenStatusError = true;

    // The same time-out for connecting, sending and receiving.
    static HttpSettings withTimeouts(std::chrono::milliseconds timeout, QString baseUrl = {}) {
        HttpSettings s;
        s.baseUrl = std::move(baseUrl);
        s.connectTimeout = s.sendTimeout = s.receiveTimeout = timeout;
        return s;
    }

    bool isStatusValid(int status) const {
        return validateStatus ? validateStatus(status) : status >= 200 && status <= 299;
    }
};
