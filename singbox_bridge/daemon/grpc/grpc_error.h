#pragma once

#include <QString>
#include <exception>
#include <grpcpp/support/status.h>
#include <string>

// A failed gRPC call: a transport failure, a passed deadline or a non-OK
// status of the daemon. Carries the status code and the server's message.
class GrpcError : public std::exception {
public:
    GrpcError(grpc::StatusCode code, QString message);
    explicit GrpcError(const grpc::Status &status);

    grpc::StatusCode code() const { return m_code; }
    // "DEADLINE_EXCEEDED", "UNAVAILABLE", ...
    QString codeName() const;
    // The server's message; empty when it sent none.
    const QString &message() const { return m_message; }
    // "gRPC error (code: 4, codeName: DEADLINE_EXCEEDED, message: Deadline Exceeded)"
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

    static QString codeName(grpc::StatusCode code);

private:
    grpc::StatusCode m_code;
    QString m_message;
    std::string m_what;
};
