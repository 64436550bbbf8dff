#pragma once

#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

#include "shared/enum_traits.h"

enum class AppExceptionType { remote };
TAVRINOR_ENUM_NAMES(AppExceptionType, remote)

// Index order matters: the request handler and failure logging switch on it.
enum class RemoteExceptionKind {
    noInternet,
    network,
    serverDefined,
    serverUndefined,
    badCertificate,
    refreshTokenFailed,
    timeout,
    cancellation,
    unknown,
};
TAVRINOR_ENUM_NAMES(RemoteExceptionKind, noInternet, network, serverDefined, serverUndefined, badCertificate,
                    refreshTokenFailed, timeout, cancellation, unknown)

QString remoteExceptionKindName(RemoteExceptionKind kind);  // "RemoteExceptionKind.timeout"

// The normalised error body the server sent with a failure.
class ServerError {
public:
    explicit ServerError(nlohmann::ordered_json generalMessages = nlohmann::ordered_json::object(),
                         std::optional<qint64> generalServerStatusCode = std::nullopt,
                         std::optional<QString> generalServerErrorId = std::nullopt);

    const std::optional<qint64> &generalServerStatusCode() const { return m_statusCode; }
    const std::optional<QString> &generalServerErrorId() const { return m_errorId; }
    // Read-only view of the normalised body (always a JSON object).
    const nlohmann::ordered_json &generalMessages() const { return m_messages; }

    QString toString() const;

    // Deep, member-order-insensitive comparison of the messages.
    friend bool operator==(const ServerError &a, const ServerError &b);
    std::size_t hash() const;

private:
    std::optional<qint64> m_statusCode;
    std::optional<QString> m_errorId;
    nlohmann::ordered_json m_messages;
};

inline std::size_t qHash(const ServerError &e, std::size_t seed = 0) { return e.hash() ^ seed; }

// What was caught when the failure happened (transport error, decoder error, ...).
struct RootException {
    QString type;        // e.g. "TransportException", "TypeError"
    QString message;     // its text form
    QString stackTrace;  // only programming errors record one
    QString toString() const { return message; }
};

class AppException : public std::exception {
public:
    virtual AppExceptionType type() const = 0;
};

// Identity equality: compare RemoteExceptionPtr values, not contents.
class RemoteException : public AppException {
public:
    explicit RemoteException(RemoteExceptionKind kind, std::optional<qint64> httpErrorCode = std::nullopt,
                             std::optional<ServerError> serverError = std::nullopt,
                             std::optional<RootException> rootException = std::nullopt);

    AppExceptionType type() const override { return AppExceptionType::remote; }
    RemoteExceptionKind kind() const { return m_kind; }
    const std::optional<qint64> &httpErrorCode() const { return m_httpErrorCode; }
    const std::optional<ServerError> &serverError() const { return m_serverError; }
    const std::optional<RootException> &rootException() const { return m_root; }

    // The server's messages, or an empty object when the server sent no body.
    nlohmann::ordered_json generalMessages() const;

    // The ten-line text form used in diagnostics.
    QString toString() const;
    const char *what() const noexcept override;

private:
    RemoteExceptionKind m_kind;
    std::optional<qint64> m_httpErrorCode;
    std::optional<ServerError> m_serverError;
    std::optional<RootException> m_root;
    mutable std::string m_what;
};

using RemoteExceptionPtr = std::shared_ptr<const RemoteException>;

RemoteExceptionPtr makeRemoteException(RemoteExceptionKind kind, std::optional<qint64> httpErrorCode = std::nullopt,
                                       std::optional<ServerError> serverError = std::nullopt,
                                       std::optional<RootException> rootException = std::nullopt);

// Shared constants, compared by identity.
namespace RemoteExceptions {
const RemoteExceptionPtr &cancellation();        // made by the transport-error mapper
const RemoteExceptionPtr &unknown();             // the data sources' constant failure
const RemoteExceptionPtr &refreshTokenFailed();  // a 401 that signing in again could not cure
const RemoteExceptionPtr &noInternet();          // the connectivity check found no network
}  // namespace RemoteExceptions
