/*
 * Builds a GrpcError from a status code and message, or from a grpc::Status, and renders it as
 * text. The constructor computes the what() string once, from toString(). This works because
 * m_what is declared after m_code and m_message and so is initialised after them. codeName maps
 * each standard status code to its enumerator name.
 */
#include "singbox_bridge/daemon/grpc/grpc_error.h"

GrpcError::GrpcError(grpc::StatusCode code, QString message)
    : m_code(code), m_message(std::move(message)), m_what(toString().toStdString()) {}

// The status message is taken as UTF-8 through fromStdString.
GrpcError::GrpcError(const grpc::Status &status)
    : GrpcError(status.error_code(), QString::fromStdString(status.error_message())) {}

QString GrpcError::codeName() const { return codeName(m_code); }

QString GrpcError::toString() const {
    // The first arg fills %1 with the numeric code and the two-string arg fills %2 and %3. For
    // example, UNAVAILABLE with an empty message gives "gRPC error (code: 14, codeName:
    // UNAVAILABLE, message: null)".
    return QStringLiteral("gRPC error (code: %1, codeName: %2, message: %3)")
        .arg(static_cast<int>(m_code))
        .arg(codeName(), m_message.isEmpty() ? QStringLiteral("null") : m_message);
}

QString GrpcError::codeName(grpc::StatusCode code) {
    switch (code) {
        case grpc::StatusCode::OK:
            return QStringLiteral("OK");
        case grpc::StatusCode::CANCELLED:
            return QStringLiteral("CANCELLED");
        case grpc::StatusCode::UNKNOWN:
            return QStringLiteral("UNKNOWN");
        case grpc::StatusCode::INVALID_ARGUMENT:
            return QStringLiteral("INVALID_ARGUMENT");
        case grpc::StatusCode::DEADLINE_EXCEEDED:
            return QStringLiteral("DEADLINE_EXCEEDED");
        case grpc::StatusCode::NOT_FOUND:
            return QStringLiteral("NOT_FOUND");
        case grpc::StatusCode::ALREADY_EXISTS:
            return QStringLiteral("ALREADY_EXISTS");
        case grpc::StatusCode::PERMISSION_DENIED:
            return QStringLiteral("PERMISSION_DENIED");
        case grpc::StatusCode::RESOURCE_EXHAUSTED:
            return QStringLiteral("RESOURCE_EXHAUSTED");
        case grpc::StatusCode::FAILED_PRECONDITION:
            return QStringLiteral("FAILED_PRECONDITION");
        case grpc::StatusCode::ABORTED:
            return QStringLiteral("ABORTED");
        case grpc::StatusCode::OUT_OF_RANGE:
            return QStringLiteral("OUT_OF_RANGE");
        case grpc::StatusCode::UNIMPLEMENTED:
            return QStringLiteral("UNIMPLEMENTED");
        case grpc::StatusCode::INTERNAL:
            return QStringLiteral("INTERNAL");
        case grpc::StatusCode::UNAVAILABLE:
            return QStringLiteral("UNAVAILABLE");
        case grpc::StatusCode::DATA_LOSS:
            return QStringLiteral("DATA_LOSS");
        case grpc::StatusCode::UNAUTHENTICATED:
            return QStringLiteral("UNAUTHENTICATED");
        // Any value outside the listed codes is also named "UNKNOWN", so the name alone does not
        // tell it apart from code 2; code() still keeps the number.
        default:
            return QStringLiteral("UNKNOWN");
    }
}
