#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <string>

#include "data/network/http/http_response.h"
#include "shared/remote_exception.h"

// Enumeration order is fixed.
enum class TransportExceptionType {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancel,
    connectionError,
    unknown,
};

QString transportExceptionTypeName(TransportExceptionType type);

// What the HTTP client throws when a request fails: its type, the request, the
// response when one arrived, and an inner error (a message, or a
// RemoteException that an interceptor wants the caller to receive as it is).
class TransportException : public std::exception {
public:
    TransportException(TransportExceptionType type, HttpRequest request,
                       std::optional<HttpResponse> response = std::nullopt, QString message = {},
                       RemoteExceptionPtr innerRemoteException = nullptr);

    TransportExceptionType type() const { return m_type; }
    const HttpRequest &request() const { return m_request; }
    const std::optional<HttpResponse> &response() const { return m_response; }
    std::optional<int> statusCode() const { return m_response ? m_response->statusCode : std::nullopt; }
    const QString &message() const { return m_message; }
    const RemoteExceptionPtr &innerRemoteException() const { return m_inner; }

    // "TransportException [receiveTimeout]: <message> (GET https://host/path)". The
    // query string is left out: it may carry values that do not belong in logs.
    QString toString() const;
    const char *what() const noexcept override;

private:
    TransportExceptionType m_type;
    HttpRequest m_request;
    std::optional<HttpResponse> m_response;
    QString m_message;
    RemoteExceptionPtr m_inner;
    mutable std::string m_what;
};
